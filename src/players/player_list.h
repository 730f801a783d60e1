// The player model: parses the add-on's player list and statistics rows, sorts, and computes
// what the player list, its counters, the comparative lists, the highlight and the tooltip show.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "players/players.h"
#include "session/answer_handlers.h"

class Settings;

// The main player list's selection, as the window shows it. Rows are those of
// PlayerList::rows(); the logic picks the row, the view only shows it.
class PlayerSelection {
public:
    virtual ~PlayerSelection() = default;
    // The selected row, or -1 when none.
    virtual int selectedRow() const = 0;
    // Selects this one row; -1 clears the selection.
    virtual void selectRow(int row) = 0;
};

// Other names a player has had, for the statistics tooltip; answered from memory, never by
// waiting on a file.
class PlayerAliasProvider {
public:
    virtual ~PlayerAliasProvider() = default;
    // The player's earlier names without colour codes, latest first; empty when none.
    virtual QStringList otherNames(const MYPLAYERS& player) const = 0;
};

// Which players the user watches, for the list's mark.
class PlayerWatchProvider {
public:
    virtual ~PlayerWatchProvider() = default;
    virtual bool isWatched(const MYPLAYERS& player) const = 0;
};

// The players' team counters after a fill. Spectators include team "-"; total counts everyone.
struct PlayerCounters {
    int allies = 0;
    int axis = 0;
    int spectators = 0;
    int total = 0;

    // The comparative listing's counter texts.
    QString alliesText() const;
    QString axisText() const;
    QString spectatorsText() const;

    bool operator==(const PlayerCounters&) const = default;
};

// One item of a comparative list: the caption, the class picture and the team state picture.
struct SideItem {
    QString Name;
    int classImage = -1;
    int teamImage = -1;

    bool operator==(const SideItem&) const = default;
};

// The comparative lists: team "r" left, team "b" right, both in player order.
struct PlayerSides {
    QList<SideItem> axis;
    QList<SideItem> allies;
};

class PlayerList : public QObject, public PlayerAnswers {
    Q_OBJECT
public:
    // The list's columns; their order is the view's column order.
    enum Column {
        ColTeam = 0,
        ColName,
        ColSlot,
        ColLevel,
        ColGuid,
        ColIP,
        ColTKIndex,
        ColClass,
        ColumnCount
    };

    // How a row is highlighted: a search term in the name wins over the level threshold.
    enum class Highlight { None, SearchTerm, Level };

    // Images of the team picture list (also the "Move player to" entries).
    static constexpr int kAlliesImage = 0;
    static constexpr int kAxisImage = 1;
    static constexpr int kSpectatorsImage = 2;

    explicit PlayerList(const Settings& settings, QObject* parent = nullptr);

    // The main list's selection; without one nothing is selected or remembered.
    void setSelection(PlayerSelection* selection) { m_selection = selection; }
    // Where the tooltip's "Also known as" and the watched mark come from; none by default.
    void setAliasProvider(const PlayerAliasProvider* provider) { m_aliases = provider; }
    void setWatchProvider(const PlayerWatchProvider* provider) { m_watch = provider; }

    // --- Answer handling (forwarded by the main window's dispatch interface) ---

    // A list header: forget every player.
    void ClearPlayers() override;
    // One row of the player list answer, tag included. False when its slot or level is not a
    // number (nothing is added); a row with too few fields is dropped quietly and gives true.
    bool ParsePlayerRow(const QString& row) override;
    // End of the list answer: sort, refill the views and keep the selected player by name.
    void FinishPlayerList() override;
    // One row of the statistics answer, tag included. Always true: an unknown or unreadable
    // slot is normal while players come and go, and changes nothing.
    bool ParsePlayerStatsRow(const QString& row) override;
    // A disconnect event line: removes the first player whose name occurs in it, ignoring
    // case, and refills the views. True when a player was removed.
    bool RemoveDisconnectedPlayer(const QString& line) override;

    // --- Sorting and filling ---

    // Stable sort of Players by a column in SortDirection, then FillPlayerViews.
    void SortPlayers(int column);
    // A click on a column header: same column toggles the direction, another one sorts it
    // ascending; the selected player stays selected.
    void columnClick(int column);
    // Rebuilds rows(), counters() and sides() from Players and tells the views; clears the
    // selection.
    void FillPlayerViews();

    // --- What the views show (as of the last fill) ---

    const PlayerRecords& rows() const { return m_rows; }
    const PlayerCounters& counters() const { return m_counters; }
    const PlayerSides& sides() const { return m_sides; }

    // A column's text for a player; the team column has none.
    static QString columnText(const MYPLAYERS& player, int column);
    static int ClassImageIndex(const QString& playerClass);
    static int TeamImageIndex(const QString& team);

    // The highlight of a shown row, from the live settings; None for a row that does not exist.
    Highlight highlightFor(int row) const;
    // Background colours of the highlights as 0xAARRGGBB; 0 for None (keep the normal colour).
    static quint32 highlightRgb(Highlight highlight);
    // The statistics tooltip of the first player in the slot; empty when there is none.
    QString tooltipText(int slot) const;
    // Whether a shown row's player is watched; false for a row that does not exist.
    bool isWatchedRow(int row) const;
    // The watchlist changed: the marks are drawn again.
    void watchMarksChanged() { emit highlightSettingsChanged(); }

    // --- Selection by name ---

    // The shown row of the selected player, or nullptr.
    const MYPLAYERS* selectedPlayer() const;
    // Name of the selected player; empty when none.
    QString selectedName() const;
    // Selects the first shown row with exactly this name; without a match the selection stays
    // as it was and the result is false.
    bool selectPlayerByName(const QString& name);

    // The model and the sort state; the views read rows(), never Players directly, because
    // Players is rebuilt while a list answer arrives.
    PlayerRecords Players;
    int SortColumn = ColSlot;
    int SortDirection = 1;

signals:
    // Before and after the shown rows, counters and comparative lists are replaced.
    void viewsAboutToRefill();
    void viewsRefilled();
    // A highlight setting may have changed; rows should be repainted.
    void highlightSettingsChanged();
    // The end of a list answer, after sorting: every player of it.
    void playerListFinished(const PlayerRecords& players);

private:
    QString aliasLine(const MYPLAYERS& player) const;

    const Settings& m_settings;
    PlayerSelection* m_selection = nullptr;
    const PlayerAliasProvider* m_aliases = nullptr;
    const PlayerWatchProvider* m_watch = nullptr;
    PlayerRecords m_rows;
    PlayerCounters m_counters;
    PlayerSides m_sides;
};
