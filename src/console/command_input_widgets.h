// The command input on screen: a QLineEdit's keys and edits forwarded to CommandInput, and the
// completion list shown above the box.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPointer>

#include "console/command_input.h"

class QAbstractButton;

class CommandInputWidgets : public QObject, public CommandInputBox {
    Q_OBJECT
public:
    // Watches `edit` (which must outlive this object's use) and creates the completion list
    // `lst_CommandHelp` beside it, in the same parent.
    CommandInputWidgets(QLineEdit* edit, ConsolePipeline& console, LineSender& sender,
                        bool& userDisconnect, const CommandRights& rights, const Settings& settings,
                        QObject* parent = nullptr);

    CommandInput& input() { return m_input; }
    QListWidget* completionList() const { return m_list; }
    // The raw telnet mode image: its clicks switch the mode, its tooltip shows the hint.
    void attachTelnetButton(QAbstractButton* button);

    // CommandInputBox
    QString text() const override;
    void setText(const QString& text) override;
    void moveCursorToEnd() override;
    bool hasFocus() const override;
    void setFocus() override;
    void showCompletions(const QStringList& items, int selected) override;
    void selectCompletion(int row) override;
    void hideCompletions() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_edit;
    QPointer<QListWidget> m_list;
    CommandInput m_input;
};
