// A desktop keyring in memory that can be out of reach, locked, refuse or alter writes, answer
// late or never.
#pragma once

#include <QList>
#include <QTimer>
#include <functional>
#include <optional>

#include "settings/keyring_key.h"

class FakeSecretStore : public SecretStore {
public:
    enum class Behaviour {
        Unlocked,       // reads and writes as asked
        NotRunning,     // every call: unavailable
        Cancelled,      // locked, and the unlock prompt was dismissed: reads answer "not found"
        RefusesWrites,  // reads as asked, writes refused
        Truncates,      // keeps only half of what is written
        NeverAnswers,
    };

    Behaviour behaviour = Behaviour::Unlocked;
    // Answers wait for release() (a keyring waiting for the user to unlock it).
    bool holdAnswers = false;
    std::optional<QByteArray> held;
    int reads = 0;
    int writes = 0;
    int removes = 0;

    // Delivers the answers held back so far.
    void release() {
        const QList<std::function<void()>> answers = std::exchange(pending_, {});
        for (const auto& answer : answers) {
            answer();
        }
    }

    void read(ReadDone done) override {
        ++reads;
        answer([this, done] {
            if (behaviour == Behaviour::NotRunning) {
                done(Result::Unavailable, {}, QStringLiteral("no keyring"));
            } else if (behaviour == Behaviour::Cancelled || !held) {
                done(Result::NotFound, {}, QStringLiteral("not found"));
            } else {
                done(Result::Ok, *held, {});
            }
        });
    }

    void write(const QByteArray& secret, Done done) override {
        answer([this, secret, done] {
            if (behaviour == Behaviour::NotRunning || behaviour == Behaviour::RefusesWrites ||
                behaviour == Behaviour::Cancelled) {
                done(Result::Unavailable, QStringLiteral("refused"));
                return;
            }
            ++writes;
            held = behaviour == Behaviour::Truncates ? secret.left(secret.size() / 2) : secret;
            done(Result::Ok, {});
        });
    }

    void remove(Done done) override {
        answer([this, done] {
            if (behaviour == Behaviour::NotRunning || behaviour == Behaviour::Cancelled) {
                done(Result::Unavailable, QStringLiteral("refused"));
                return;
            }
            ++removes;
            held.reset();
            done(Result::Ok, {});
        });
    }

private:
    void answer(std::function<void()> call) {
        if (behaviour == Behaviour::NeverAnswers) {
            return;
        }
        if (holdAnswers) {
            pending_.append(std::move(call));
        } else {
            // Later, never from inside the call, as a real keyring answers.
            QTimer::singleShot(0, this, std::move(call));
        }
    }

    QList<std::function<void()>> pending_;
};
