/*
 * Shows the watch's tree in a small tool window that stays on top, and decides nothing about its
 * content. The attached watch pushes rows in through clearTree, addRootItem, removeLastRootItem
 * and showTree, while the window reports being shown, being hidden, right clicks and the join
 * action back to it. Both sides hold a link to the other, so attach and the destructor keep the
 * two in step. Attach comes before the first show, since a show without a watch is not reported
 * later.
 */
#include "teamspeak/frm_teamspeak.h"

#include <QCursor>
#include <QHideEvent>
#include <QMenu>
#include <QShowEvent>
#include <QTreeWidget>

#include "platform/window_placement_widgets.h"
#include "ui_frm_teamspeak.h"

Tfrm_Teamspeak::Tfrm_Teamspeak(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::Tfrm_Teamspeak>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frm_Teamspeak"));

    // The window and its tree share one lavender background; dark text keeps it readable in any
    // desktop theme.
    QPalette lavender = palette();
    lavender.setColor(QPalette::Window, QColor(163, 163, 203));
    lavender.setColor(QPalette::Base, QColor(163, 163, 203));
    lavender.setColor(QPalette::Text, Qt::black);
    lavender.setColor(QPalette::WindowText, Qt::black);
    setPalette(lavender);
    setAutoFillBackground(true);

    // An icon without an entry here makes imglst_TS.value() return an empty QIcon, so its rows
    // appear without a picture.
    const std::pair<TSIcon, const char*> pictures[] = {
        {TSIcon::Server, "ts_server"},
        {TSIcon::Channel, "ts_channel"},
        {TSIcon::Player, "ts_player"},
        {TSIcon::Join, "ts_join"},
        {TSIcon::Connecting, "ts_connecting"},
        {TSIcon::Error, "ts_error"},
        {TSIcon::Disabled, "ts_disabled"},
        {TSIcon::PlayerCommander, "ts_player_commander"},
        {TSIcon::PlayerAway, "ts_player_away"},
        {TSIcon::PlayerMicMuted, "ts_player_micmuted"},
        {TSIcon::PlayerSpeakersMuted, "ts_player_speakersmuted"},
    };
    for (const auto& [icon, name] : pictures) {
        // The same picture when selected: the style's tinted version would hide the state.
        const QString file = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
        QIcon picture;
        picture.addFile(file, {}, QIcon::Normal);
        picture.addFile(file, {}, QIcon::Selected);
        imglst_TS.insert(icon, picture);
    }

    popmen_TS = new QMenu(this);
    popmen_TS->setObjectName(QStringLiteral("popmen_TS"));
    popmen_JoinServer =
        popmen_TS->addAction(imglst_TS.value(TSIcon::Join), tr("&Join this server"));
    popmen_JoinServer->setObjectName(QStringLiteral("popmen_JoinServer"));
    // The menu outlives a destroyed watch; the QPointer is then null and the click does nothing.
    connect(popmen_JoinServer, &QAction::triggered, this, [this] {
        if (m_watch) {
            m_watch->popmen_JoinServerClick();
        }
    });

    ui->tree_TS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tree_TS, &QWidget::customContextMenuRequested, this,
            &Tfrm_Teamspeak::tree_TSContextPopup);
}

// Runs while the tree still exists and takes the view away from the watch, which would otherwise
// go on calling a destroyed window.
Tfrm_Teamspeak::~Tfrm_Teamspeak() {
    if (m_watch) {
        m_watch->setView(nullptr);
    }
}

// A previous watch loses its view first, so two watches cannot write into the same tree. Attaching
// the same watch again just sets the view once more.
void Tfrm_Teamspeak::attach(TeamspeakWatch& watch) {
    if (m_watch && m_watch != &watch) {
        m_watch->setView(nullptr);
    }
    m_watch = &watch;
    watch.setView(this);
}

void Tfrm_Teamspeak::clearTree() {
    ui->tree_TS->clear();
}

void Tfrm_Teamspeak::addRootItem(const QString& text, TSIcon icon) {
    ui->tree_TS->addTopLevelItem(makeItem({text, icon, {}}));
}

void Tfrm_Teamspeak::removeLastRootItem() {
    const int count = ui->tree_TS->topLevelItemCount();
    if (count > 0) {
        // takeTopLevelItem hands the item over to the caller, so it has to be deleted here; its
        // children go with it.
        delete ui->tree_TS->takeTopLevelItem(count - 1);
    }
}

void Tfrm_Teamspeak::showTree(const TSTreeItem& root) {
    QTreeWidget* tree = ui->tree_TS;
    // With updates off, emptying and refilling the tree is painted once instead of flickering.
    // expandAll comes after the insertion because it acts on the items present.
    tree->setUpdatesEnabled(false);
    tree->clear();
    tree->addTopLevelItem(makeItem(root));
    tree->expandAll();
    tree->setUpdatesEnabled(true);
}

// Builds the node and, by recursion, everything below it. Each child belongs to its parent node,
// and the caller must give the returned node to the tree, or it leaks.
QTreeWidgetItem* Tfrm_Teamspeak::makeItem(const TSTreeItem& item) const {
    auto* node = new QTreeWidgetItem(QStringList{item.text});
    node->setIcon(0, imglst_TS.value(item.icon));
    for (const TSTreeItem& child : item.children) {
        node->addChild(makeItem(child));
    }
    return node;
}

void Tfrm_Teamspeak::tree_TSContextPopup(const QPoint& pos) {
    // A right click selects the row under it; on empty space the old selection stays and the menu
    // can still open.
    if (QTreeWidgetItem* item = ui->tree_TS->itemAt(pos)) {
        ui->tree_TS->setCurrentItem(item);
    }
    if (m_watch && m_watch->tree_TSContextPopup()) {
        popmen_TS->popup(QCursor::pos());
    }
}

void Tfrm_Teamspeak::setVisible(bool visible) {
    if (visible) {
        // Placed before the base class shows the window, so it does not appear in one spot and
        // then jump.
        centreOnFirstShow(this, parentWidget(), m_placed);
    }
    QDialog::setVisible(visible);
}

void Tfrm_Teamspeak::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising. They do
    // not count as opening, so they trigger no extra poll.
    if (!event->spontaneous() && m_watch) {
        m_watch->FormShow();
    }
}

void Tfrm_Teamspeak::hideEvent(QHideEvent* event) {
    // Closing, Escape and hide() all end here; the desktop hiding it with its owner does not.
    QDialog::hideEvent(event);
    if (!event->spontaneous() && m_watch) {
        m_watch->FormClose();
    }
}
