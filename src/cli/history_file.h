// The interactive client's command history across runs: a file in the per-user data folder,
// with passwords masked as the window program masks them.
#pragma once

#include <QString>
#include <QStringList>

class HistoryFile {
public:
    static constexpr int kDefaultLimit = 1000;

    explicit HistoryFile(QString path, int limit = kDefaultLimit);

    // `<per-user data folder>/cli_history`.
    static QString defaultPath();

    const QString& path() const { return m_path; }

    // The newest `limit` lines, oldest first; a file grown well past the limit is cut back.
    QStringList load();
    // Appends the line as it may be kept (see MaskSecrets) and returns that form.
    QString append(const QString& typedLine);

private:
    QString m_path;
    int m_limit;
};
