// Test double of the desktop services: records every request and answers dialogs from queues.
#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/platform.h"

class FakePlatform final : public Platform {
public:
    struct Message {
        QString caption;
        QString text;
        Icon icon;
        // Shown without waiting (postMessageBox).
        bool posted = false;
    };
    struct Input {
        QString caption;
        QString prompt;
        QString initial;
        bool masked;
    };

    // Installs itself as the platform for the lifetime of the object.
    FakePlatform();
    ~FakePlatform() override;

    void messageBox(const QString& caption, const QString& text, Icon icon) override;
    void postMessageBox(const QString& caption, const QString& text, Icon icon) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initial, bool masked) override;
    // Recorded in `opened`, fully encoded.
    bool openUrl(const QUrl& url) override;
    void setClipboardText(const QString& text) override;
    // Recorded in `sounds` ("file", "file (loop)"), with the channel in `soundChannels`.
    void playSound(const QString& file, bool loop, SoundChannel channel) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory) override;
    std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override;
    void stopSound() override;
    std::optional<ColorRef> chooseColor(ColorRef initial) override;
    std::optional<FontSetting> chooseFont(const FontSetting& initial) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& proposedName,
                                        const QString& filter) override;

    // Answers for the next dialogs, in order; an empty queue means "cancel" / "no".
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<bool> yesNoAnswers;
    bool openUrlResult = true;
    QQueue<std::optional<ColorRef>> colorAnswers;
    QQueue<std::optional<FontSetting>> fontAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<QString>> openAnswers;
    bool startProgramResult = true;

    // What was asked for.
    QList<Message> messages;
    // The messages shown as a warning or an error.
    QList<Message> problems() const {
        QList<Message> found;
        for (const Message& message : messages) {
            if (message.icon == Icon::Warning || message.icon == Icon::Error) {
                found.append(message);
            }
        }
        return found;
    }
    QList<Input> inputs;
    QStringList questions;
    QStringList opened;
    QStringList clipboard;
    QStringList sounds;
    QList<SoundChannel> soundChannels;
    struct Launch {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };
    QList<Launch> launches;
    struct OpenAsked {
        QString caption;
        QString directory;
        QString filter;
    };
    QList<OpenAsked> opensAsked;
    int soundStops = 0;
    QList<ColorRef> colorsAsked;
    QList<FontSetting> fontsAsked;
    QStringList savesAsked;  // the proposed names
};
