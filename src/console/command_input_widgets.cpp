/*
 * Links a line edit and a completion list to the CommandInput logic in both directions. Key
 * presses reach the logic through an event filter and typed edits through a signal; it answers
 * through the CommandInputBox methods, which change the text, the caret, the focus or the list.
 * Both widgets belong to their own parents and are held by QPointer, so those methods check for
 * null before touching them. The list's signals are blocked while the logic changes it, so only
 * row changes made by the user travel back.
 */
#include "console/command_input_widgets.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Used both in the list's style sheet and in the height sum of showCompletions; the two must
// agree, or rows would be cut off.
constexpr int kItemHeight = 13;
constexpr int kVisibleRows = 10;
constexpr int kListWidth = 220;

}  // namespace

CommandInputWidgets::CommandInputWidgets(QLineEdit* edit, ConsolePipeline& console,
                                         LineSender& sender, bool& userDisconnect,
                                         const CommandRights& rights, const Settings& settings,
                                         QObject* parent)
    : QObject(parent),
      m_edit(edit),
      m_input(*this, console, sender, userDisconnect, rights, settings, this) {
    // A sibling of the box, since a child would be clipped to the box's own area. The Qt parent
    // owns the list, not this object.
    m_list = new QListWidget(edit->parentWidget() ? edit->parentWidget() : edit);
    m_list->setObjectName(QStringLiteral("lst_CommandHelp"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    // Clicking a row picks it without taking the focus from the box.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: rgb(230,230,230); }"
                                         "QListWidget::item { height: %1px; }")
                              .arg(kItemHeight));
    // Hidden explicitly, or the list would appear together with its parent.
    m_list->hide();

    edit->installEventFilter(this);
    // Only the user's edits: the logic runs its own pass after changing the text itself.
    connect(edit, &QLineEdit::textEdited, this, [this] { m_input.txt_SendChange(); });
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_input.selectCompletion(row); });
}

void CommandInputWidgets::attachTelnetButton(QAbstractButton* button) {
    button->setToolTip(m_input.telnetHint());
    connect(button, &QAbstractButton::clicked, this, [this] { m_input.img_TelnetModeClick(); });
    connect(&m_input, &CommandInput::telnetHintChanged, button, &QAbstractButton::setToolTip);
}

QString CommandInputWidgets::text() const {
    return m_edit ? m_edit->text() : QString();
}

void CommandInputWidgets::setText(const QString& text) {
    if (m_edit) {
        // QLineEdit sends no textEdited for setText, so this does not call back into
        // txt_SendChange.
        m_edit->setText(text);
    }
}

void CommandInputWidgets::moveCursorToEnd() {
    if (m_edit) {
        m_edit->end(false);
    }
}

bool CommandInputWidgets::hasFocus() const {
    return m_edit && m_edit->hasFocus();
}

void CommandInputWidgets::setFocus() {
    if (m_edit) {
        m_edit->setFocus();
    }
}

void CommandInputWidgets::showCompletions(const QStringList& items, int selected) {
    if (!m_edit || !m_list) {
        return;
    }
    // Clearing and refilling moves the current row, which would otherwise arrive in the logic as a
    // pick by the user.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(items);
    m_list->setCurrentRow(selected);
    // At the box's left edge plus 5, its bottom on the box's top edge.
    const int rows = std::min<int>(int(items.size()), kVisibleRows);
    // With no frame, 4 items give 4 * 13 + 2 = 54 pixels; 20 items stop at 10 rows, 132 pixels,
    // and the rest is reached by scrolling.
    const int height = rows * kItemHeight + 2 * m_list->frameWidth() + 2;
    const QPoint topLeft = m_edit->mapTo(m_list->parentWidget(), QPoint(5, -height));
    m_list->setGeometry(topLeft.x(), topLeft.y(), kListWidth, height);
    m_list->show();
    m_list->raise();
}

void CommandInputWidgets::selectCompletion(int row) {
    if (m_list) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(row);
    }
}

void CommandInputWidgets::hideCompletions() {
    if (m_list) {
        m_list->hide();
    }
}

bool CommandInputWidgets::eventFilter(QObject* watched, QEvent* event) {
    // Test the event type first: while the box is being destroyed it still sends events, and
    // looking at the QPointer then would cast a half-destroyed object.
    if (event->type() == QEvent::KeyPress && watched == m_edit) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Form shortcuts come first; a key they use never reaches the completion and history keys.
        // Returning true also keeps the key from the line edit itself.
        if (m_input.FormShortCut(key)) {
            return true;
        }
        if (m_input.txt_SendKeyDown(key)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
