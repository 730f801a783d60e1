// The lines of a block of logged lines that a trial of rules must look at one by one. Most
// logged lines concern no rule: each rule's pattern needs certain words (RE2 tells which) and a
// rule without a pattern needs its kind's marker. A line holding none of them matches no rule,
// so the words are searched over the whole block at once and only the lines holding one are
// decoded and decided on. (The lines the player list follows are the trial's to find.)
#pragma once

#include <QByteArrayView>
#include <QList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation_config.h"

class TrialFilter {
public:
    // The rules the engine runs (those that can run: their event names and patterns are good).
    explicit TrialFilter(const QList<RuleConfig>& rules);
    ~TrialFilter();

    // When some rule's lines cannot be told by words (a pattern that needs none, one whose
    // words are not plain ASCII, a rule without a pattern on chat or any line), every line is
    // looked at.
    bool everyLine() const { return m_everyLine; }
    // The words, lower case: a line that may matter holds one of them in any letter case once
    // its colour codes are gone.
    const std::vector<std::string>& words() const { return m_words; }

    // The numbers (from 0) of the lines of `block` that may matter, ascending. `block` is whole
    // lines, each ending in '\n'.
    void candidates(QByteArrayView block, std::vector<qsizetype>& lines);

private:
    void addWord(std::string_view word);

    bool m_everyLine = false;
    std::vector<std::string> m_words;
    // Kept from block to block.
    std::string m_plain;
    std::vector<qsizetype> m_hits;
};
