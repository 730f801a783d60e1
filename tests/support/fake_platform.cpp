/*
 * Stands in for the desktop without showing anything: requests are recorded first, then answered
 * from a queue or a fixed result the test set beforehand. Because recording comes first, a
 * cancelled dialog can be checked too. Tests must fill the queues before the code under test asks,
 * since no call waits.
 */
#include "support/fake_platform.h"

FakePlatform::FakePlatform() {
    Platform::setInstance(this);
}

FakePlatform::~FakePlatform() {
    // Clears the instance whoever holds it, so two of these must not overlap: the first to go
    // would leave the other uninstalled.
    Platform::setInstance(nullptr);
}

void FakePlatform::messageBox(const QString& caption, const QString& text, Icon icon) {
    messages.append({caption, text, icon});
}

void FakePlatform::postMessageBox(const QString& caption, const QString& text, Icon icon) {
    // The final true marks the message as posted; messageBox leaves it false, so one list serves
    // both kinds.
    messages.append({caption, text, icon, true});
}

bool FakePlatform::askYesNo(const QString& caption, const QString& text) {
    questions.append(caption + QLatin1Char('|') + text);
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
}

std::optional<QString> FakePlatform::inputBox(const QString& caption, const QString& prompt,
                                              const QString& initial, bool masked) {
    inputs.append({caption, prompt, initial, masked});
    // A queued nullopt cancels just this dialog, so a test can cancel the first and still answer
    // the second.
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
}

bool FakePlatform::openUrl(const QUrl& url) {
    opened.append(url.toString(QUrl::FullyEncoded));
    return openUrlResult;
}

void FakePlatform::setClipboardText(const QString& text) {
    clipboard.append(text);
}

void FakePlatform::playSound(const QString& file, bool loop, SoundChannel channel) {
    sounds.append(loop ? file + QStringLiteral(" (loop)") : file);
    // Appended in step with sounds, so equal indexes belong to the same call.
    soundChannels.append(channel);
}

bool FakePlatform::startProgram(const QString& program, const QStringList& arguments,
                                const QString& workingDirectory) {
    launches.append({program, arguments, workingDirectory});
    return startProgramResult;
}

std::optional<QString> FakePlatform::openFileName(const QString& caption, const QString& directory,
                                                  const QString& filter) {
    opensAsked.append({caption, directory, filter});
    return openAnswers.isEmpty() ? std::nullopt : openAnswers.dequeue();
}

void FakePlatform::stopSound() {
    ++soundStops;
}

std::optional<ColorRef> FakePlatform::chooseColor(ColorRef initial) {
    colorsAsked.append(initial);
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
}

std::optional<FontSetting> FakePlatform::chooseFont(const FontSetting& initial) {
    fontsAsked.append(initial);
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}

std::optional<QString> FakePlatform::saveFileName(const QString&, const QString& proposedName,
                                                  const QString&) {
    // Only the proposed name is kept; caption and filter are ignored.
    savesAsked.append(proposedName);
    return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.dequeue();
}
