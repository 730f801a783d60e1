/*
 * Accepts clients, answers their command lines and streams simulated events or a flood of lines to
 * them, driven by Qt signals and timers. A received line passes through onLine to handleLogin
 * until the login succeeds and to handleCommand afterwards, which collects its answer and events
 * and sends them at the end. Commands and streams share match_, and sessions_ decides who receives
 * broadcasts. start() has to succeed before clients can connect; it also chooses between the
 * regular event stream and the flood.
 */
#include "server.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>

#include "answers.h"
#include "wire.h"

namespace addonsim {

namespace {

// Parses "ZRK-<n>:<command>"; false for anything else.
bool parseTagged(const QByteArray& line, int* tag, QByteArray* command) {
    if (!line.startsWith("ZRK-")) {
        return false;
    }
    const qsizetype colon = line.indexOf(':');
    // The colon must follow one to nine digits, so toInt() below cannot overflow. For
    // "ZRK-12:/who" the colon is at 6, which gives the tag 12 and the command "/who".
    if (colon <= 4 || colon > 4 + 9) {
        return false;
    }
    const QByteArray digits = line.mid(4, colon - 4);
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    *tag = digits.toInt();
    *command = line.mid(colon + 1);
    return true;
}

}  // namespace

// The flood has a random generator of its own, derived from the same seed, so a given seed gives
// the same starting state on each run.
Server::Server(const Options& options, const AccountStore& accounts,
               const QList<ScenarioStep>& scenario, QObject* parent)
    : QObject(parent),
      options_(options),
      accounts_(accounts),
      scenario_(scenario),
      match_(options.seed, options.players),
      floodRng_(options.seed ^ 0x5eed5eedu) {
    match_.setHostname(options.hostname);
    connect(&server_, &QTcpServer::newConnection, this, &Server::onNewConnection);
    connect(&eventTimer_, &QTimer::timeout, this, &Server::onEventTick);
    connect(&floodTimer_, &QTimer::timeout, this, &Server::onFloodTick);
}

bool Server::start(QString* error) {
    // The record file is opened before listening, so a bad path fails the start without a port
    // having been opened.
    if (!options_.recordFile.isEmpty()) {
        recordFile_.setFileName(options_.recordFile);
        if (!recordFile_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            *error = QStringLiteral("cannot open record file %1: %2")
                         .arg(options_.recordFile, recordFile_.errorString());
            return false;
        }
    }
    server_.setMaxPendingConnections(kMaxSessions);
    if (!server_.listen(options_.host, options_.port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(options_.host.toString())
                     .arg(options_.port)
                     .arg(server_.errorString());
        return false;
    }
    // The flood replaces the regular stream, so that benchmarks see only
    // flood lines and the final marker.
    if (options_.flood > 0) {
        // The flood timer is only set up here. It starts when a client sets a nonzero mask with
        // /zrk, and onFloodTick stops it again when no flood is left to serve.
        floodTimer_.setTimerType(Qt::PreciseTimer);
        floodTimer_.setInterval(2);
    } else if (options_.rate > 0) {
        // The timer interval is kept between 10 ms and one minute. A rate of 50 gives a tick every
        // 20 ms; a rate of 1000 would need 1 ms, so it ticks every 10 ms and onEventTick emits
        // about ten events at a time.
        const double interval = std::clamp(1000.0 / options_.rate, 10.0, 60000.0);
        eventTimer_.start(static_cast<int>(interval));
        eventClock_.start();
    }
    return true;
}

void Server::log(const QString& text) const {
    if (options_.quiet) {
        return;
    }
    const QString line =
        QStringLiteral("[%1] %2\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")), text);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void Server::record(const QByteArray& line) {
    if (!recordFile_.isOpen()) {
        return;
    }
    recordFile_.write(line + '\n');
    // Flushed line by line, so that the file can be followed while the simulator runs and keeps
    // its lines if the process dies.
    recordFile_.flush();
}

void Server::onNewConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Finds the lowest TCP slot that no listed session uses. With slots 1 and 3 taken, the
        // first pass finds 1 taken, the second finds 2 free, and the break leaves the loop before
        // ++slot can run again.
        int slot = 1;
        for (bool taken = true; taken; ++slot) {
            taken = false;
            for (const Session* s : sessions_) {
                taken = taken || s->tcpSlot() == slot;
            }
            if (!taken) {
                break;
            }
        }
        auto* s = new Session(socket, nextId_++, slot, this);
        // A session over the limit never enters sessions_, so onClosed would not delete it. It
        // gets its own deleteLater connection, made before closing so that the closed signal is
        // not missed.
        if (sessions_.size() >= kMaxSessions) {
            connect(s, &Session::closed, s, &QObject::deleteLater);
            s->sendLine("Too many connections, try again later.");
            s->closeGracefully();
            continue;
        }
        sessions_.append(s);
        connect(s, &Session::lineReceived, this, &Server::onLine);
        connect(s, &Session::lineTooLong, this, &Server::onLineTooLong);
        connect(s, &Session::closed, this, &Server::onClosed);
        connect(s, &Session::writable, this, &Server::pumpFlood);
        // The timer is a member of the session it resumes, so it cannot fire with a deleted s.
        connect(&s->scenarioTimer, &QTimer::timeout, this, [this, s] { runScenario(s); });
        log(QStringLiteral("#%1 connected from %2 (TCP slot %3)")
                .arg(s->id())
                .arg(QString::fromLatin1(s->peerAddress()))
                .arg(s->tcpSlot()));
    }
}

void Server::onClosed(Session* s) {
    // Removing the session first keeps it out of the logout broadcast below, and a session that is
    // not listed is ignored.
    if (!sessions_.removeOne(s)) {
        return;
    }
    log(QStringLiteral("#%1 %2 disconnected").arg(s->id()).arg(fromWindows1252(s->label())));
    if (s->loggedIn) {
        sendToLoggedIn("User " + s->account.name + " logged out.", s);
    }
    // Deletion is deferred because this slot runs inside a signal emitted by the session itself,
    // whose code continues after the emit.
    s->deleteLater();
}

void Server::onLineTooLong(Session* s) {
    log(QStringLiteral("#%1 sent a line over 64 KiB, dropped").arg(s->id()));
    // The reason has to be sent before drop(), because a closing session ignores further sends.
    s->sendLine("Error: line too long, closing the connection.");
    s->drop();
}

void Server::onLine(Session* s, const QByteArray& line) {
    // The log and the record file get the masked form, while parsing below continues with the line
    // as received.
    const QByteArray masked = maskSecrets(line);
    record(masked);
    log(QStringLiteral("#%1 %2 > %3")
            .arg(s->id())
            .arg(fromWindows1252(s->label()), fromWindows1252(masked.left(300))));

    int tag = -1;
    QByteArray command = line;
    if (!parseTagged(line, &tag, &command)) {
        tag = -1;
        command = line;
    }
    QByteArray args;
    const QByteArray word = splitWord(command, &args).toLower();

    // Before login the tag is stripped but not used: "ZRK-5:/identify ..." works, yet its answer
    // comes as a plain line. Empty lines are ignored, and commands other than /identify and /quit
    // are turned down without being looked up.
    if (!s->loggedIn) {
        if (word.isEmpty()) {
            return;
        }
        if (word == "/identify") {
            handleLogin(s, args);
        } else if (word == "/quit") {
            s->sendLine("Goodbye.");
            s->closeGracefully();
        } else {
            s->sendLine("You are not logged in.");
        }
        return;
    }
    // An empty line without a tag gets no answer. An empty command with a tag goes on, so the
    // client that waits for that tag receives a reply.
    if (word.isEmpty() && tag < 0) {
        return;
    }
    handleCommand(s, tag, command);
}

void Server::handleLogin(Session* s, const QByteArray& args) {
    QByteArray password;
    // The first word is the user and the whole remainder is the password, so spaces inside or at
    // the end of the password count.
    const QByteArray user = splitWord(args, &password);
    const Account* account = accounts_.find(user);
    // An unknown user and a wrong password give the same answer, and the session stays open for
    // another try.
    if (!account || password.isEmpty() || account->password != password) {
        log(QStringLiteral("#%1 login failed for '%2'").arg(s->id()).arg(fromWindows1252(user)));
        s->sendLine("Login failed: wrong username or password.");
        return;
    }
    s->loggedIn = true;
    // The session holds the account by value and not as a pointer into accounts_, whose entries
    // may be changed or removed by /userlevel or /userdel while this client is connected.
    s->account = *account;
    s->scenarioIndex = 0;
    log(QStringLiteral("#%1 logged in as %2 (level %3)")
            .arg(s->id())
            .arg(QString::fromLatin1(account->name))
            .arg(account->level));
    s->sendLine("Welcome " + account->name + ", you are logged in with level " +
                QByteArray::number(account->level) + ".");
    sendToLoggedIn("User " + account->name + " logged in.", s);
    // Runs after the welcome line, so scripted lines always follow it on the wire.
    runScenario(s);
}

QByteArray Server::refusal(const QByteArray& command) const {
    // The client stops its player polling on this text in the player list
    // answer and shows an error box on "Insufficient rights" in the user list.
    if (command == "/listplayers") {
        return "You don't have permission to use /listplayers.";
    }
    return "Insufficient rights for the command " + command + ".";
}

void Server::reply(Session* s, int tag, const QList<QByteArray>& lines) {
    // Zero is a valid tag; -1 stands for an untagged command.
    s->send(tag >= 0 ? taggedBlock(tag, lines) : plainLines(lines));
}

void Server::sendToLoggedIn(const QByteArray& line, const Session* except) {
    for (Session* other : sessions_) {
        // With except set to nullptr no session is left out, which is how /bc also reaches its
        // sender.
        if (other != except && other->loggedIn) {
            other->sendLine(line);
        }
    }
}

void Server::broadcastEvents(const QList<Event>& events) {
    if (events.isEmpty()) {
        return;
    }
    for (Session* s : sessions_) {
        // A client that reads too slowly misses these events altogether. They are not kept for
        // later, so its write buffer stops growing from events once it is past the limit.
        if (!s->loggedIn || s->bytesToWrite() > kEventBacklogLimit) {
            continue;
        }
        QByteArray batch;
        for (const Event& e : events) {
            // The mask is a set of bits, one test per event kind, so two clients can get different
            // parts of the same batch. The matching lines go out in one write.
            if (s->mask & e.kind) {
                batch += e.line + "\r\n";
            }
        }
        if (!batch.isEmpty()) {
            s->send(batch);
        }
    }
}

// The branches fill out, events and toClose, and the sending happens once at the bottom. A new
// command should follow this pattern, so that its answer keeps its tag and arrives before the
// events it causes. The command word is compared in lower case, while the arguments keep their
// case.
void Server::handleCommand(Session* s, int tag, const QByteArray& command) {
    QByteArray args;
    const QByteArray word = splitWord(command, &args).toLower();
    const Account& me = s->account;
    QList<QByteArray> out;
    QList<Event> events;
    Session* toClose = nullptr;

    // Returns whether the user holds either command. On failure it has already put the refusal
    // into out, so callers need no else branch; the refusal names cmd, not the alternative.
    const auto allowed = [&](const QByteArray& cmd, const QByteArray& alternative = {}) {
        if (me.hasCommand(cmd) || (!alternative.isEmpty() && me.hasCommand(alternative))) {
            return true;
        }
        out.append(refusal(cmd));
        return false;
    };

    const auto unban = [&](const QByteArray& guidArgs) {
        const QByteArray guid = splitWord(guidArgs, nullptr);
        if (guid.isEmpty()) {
            out.append("Usage: !unban <guid>");
        } else if (match_.unban(guid)) {
            out.append("Ban on guid " + guid + " lifted.");
        } else {
            out.append("No ban found for guid " + guid + ".");
        }
    };

    if (word == "/identify") {
        out.append("You are already logged in as " + me.name + ".");
    } else if (word == "/zrk") {
        int mask = -1;
        if (!parseInt(splitWord(args, nullptr), &mask) || mask < 0 || mask > kAllKinds) {
            out.append("Usage: /zrk <mask 0-511>");
        } else {
            // A missing right costs only the kClog bit. The other requested kinds are still
            // subscribed, and the answer reports the refusal in place of the new mask.
            if ((mask & kClog) && !me.hasRight("etconsole_log")) {
                mask &= ~kClog;
                out.append("You don't have permission to see the etconsole.log output.");
            } else {
                out.append("Event mask set to " + QByteArray::number(mask) + ".");
            }
            s->mask = mask;
            // The flood begins with the first nonzero mask. Later mask changes alter which lines
            // are sent but do not restart the clock or the line count.
            if (options_.flood > 0 && mask != 0 && !s->flooding) {
                s->flooding = true;
                s->floodClock.start();
                if (!floodTimer_.isActive()) {
                    floodTimer_.start();
                }
            }
        }
    } else if (word == "/quit") {
        out.append("Goodbye.");
        // Closing is left to the end of the method, since a session that is closing would no
        // longer send "Goodbye.".
        toClose = s;
    } else if (word == "/listcmds") {
        out = commandListLines(me);
    } else if (word == "/listplayers") {
        if (allowed(word)) {
            out = playerListLines(match_);
        }
    } else if (word == "/who") {
        if (allowed(word)) {
            QList<WhoEntry> who;
            for (const Session* other : sessions_) {
                if (other->loggedIn) {
                    who.append({other->tcpSlot(), other->account.name, other->account.level,
                                other->peerAddress()});
                }
            }
            // sessions_ is in order of connection, and a freed slot goes to a later client, so the
            // list has to be sorted to come out by slot.
            std::sort(who.begin(), who.end(),
                      [](const WhoEntry& a, const WhoEntry& b) { return a.slot < b.slot; });
            out = whoLines(who);
        }
    } else if (word == "/userlist") {
        if (allowed(word)) {
            out = userListLines(accounts_);
        }
    } else if (word == "/banlist") {
        if (allowed(word)) {
            QByteArray more;
            const QByteArray fromText = splitWord(args, &more);
            const QByteArray countText = splitWord(more, nullptr);
            int from = 0;
            int count = 99999;
            // Both arguments are optional and keep their defaults when left out. "/banlist 20"
            // gives from 20 and count 99999, "/banlist 20 10" gives from 20 and count 10, and a
            // negative or non-numeric value gives the usage line.
            if ((!fromText.isEmpty() && (!parseInt(fromText, &from) || from < 0)) ||
                (!countText.isEmpty() && (!parseInt(countText, &count) || count < 0))) {
                out.append("Usage: /banlist [from] [count]");
            } else {
                out = banListLines(match_, from, count);
            }
        }
    } else if (word == "/serverinfo") {
        if (allowed(word)) {
            out = serverInfoLines(match_);
        }
    } else if (word == "/playerstats") {
        if (allowed(word)) {
            out = playerStatsLines(match_, options_.statsEnabled);
        }
    } else if (word == "/useradd") {
        if (allowed(word)) {
            QByteArray rest;
            QByteArray password;
            const QByteArray user = splitWord(args, &rest);
            const QByteArray levelText = splitWord(rest, &password);
            int level = -1;
            // The password is what remains after two words: "/useradd bob 2 abc" gives "bob", "2"
            // and "abc". Syntax is checked before the level range, and the store is asked last, so
            // a duplicate name is reported only for otherwise valid input.
            if (!AccountStore::validName(user) || !parseInt(levelText, &level) ||
                !AccountStore::validPassword(password)) {
                out.append("Usage: /useradd <user> <level> <password>");
            } else if (level < AccountStore::kMinLevel || level > AccountStore::kMaxLevel) {
                out.append("Level must be between 0 and 5.");
            } else if (!accounts_.add(AccountStore::fromTemplate(user, password, level))) {
                out.append("User " + user + " already exists.");
            } else {
                out.append("User " + user + " added with level " + levelText + ".");
            }
        }
    } else if (word == "/userdel") {
        if (allowed(word)) {
            const QByteArray user = splitWord(args, nullptr);
            if (user.isEmpty()) {
                out.append("Usage: /userdel <user>");
            } else if (!accounts_.remove(user)) {
                out.append("User " + user + " not found.");
            } else {
                out.append("User " + user + " deleted.");
            }
        }
    } else if (word == "/userlevel") {
        if (allowed(word)) {
            QByteArray rest;
            const QByteArray user = splitWord(args, &rest);
            int level = -1;
            if (user.isEmpty() || !parseInt(splitWord(rest, nullptr), &level)) {
                out.append("Usage: /userlevel <user> <level>");
            } else if (level < AccountStore::kMinLevel || level > AccountStore::kMaxLevel) {
                out.append("Level must be between 0 and 5.");
            } else if (!accounts_.setLevel(user, level)) {
                out.append("User " + user + " not found.");
            } else {
                out.append("Level of user " + user + " set to " + QByteArray::number(level) + ".");
            }
        }
    } else if (word == "/userpassword") {
        if (allowed(word)) {
            QByteArray password;
            const QByteArray user = splitWord(args, &password);
            if (user.isEmpty() || !AccountStore::validPassword(password)) {
                out.append("Usage: /userpassword <user> <password>");
            } else if (!accounts_.setPassword(user, password)) {
                out.append("User " + user + " not found.");
            } else {
                out.append("Password of user " + user + " changed.");
            }
        }
    } else if (word == "/disconnect") {
        if (allowed(word)) {
            // parseInt leaves slot at -1 when it fails, so the check for slot < 0 covers missing,
            // malformed and negative numbers alike.
            int slot = -1;
            Session* target = nullptr;
            if (parseInt(splitWord(args, nullptr), &slot)) {
                for (Session* other : sessions_) {
                    // Clients that have not logged in hold a slot too, but they cannot be chosen
                    // here and count as not found.
                    if (other->loggedIn && other->tcpSlot() == slot) {
                        target = other;
                    }
                }
            }
            if (slot < 0) {
                out.append("Usage: /disconnect <slot>");
            } else if (!target) {
                out.append("No TCP user on slot " + QByteArray::number(slot) + ".");
            } else {
                out.append("Disconnected user " + target->account.name + " on slot " +
                           QByteArray::number(slot) + ".");
                // Users who disconnect themselves learn it from the normal reply, so the extra
                // notice goes to other targets only.
                if (target != s) {
                    target->sendLine("You have been disconnected by " + me.name + ".");
                }
                toClose = target;
            }
        }
    } else if (word == "/bc") {
        if (allowed(word)) {
            const QByteArray text = args.trimmed();
            if (text.isEmpty()) {
                out.append("Usage: /bc <text>");
            } else {
                sendToLoggedIn("ZRK-BC: " + me.name + " (bc): " + text, nullptr);
            }
        }
    } else if (word == "/unban") {
        // Either spelling of the right is enough, here and for "!unban" below, and both run the
        // same lambda.
        if (allowed("/unban", "!unban")) {
            unban(args);
        }
    } else if (word.startsWith('!') || word.startsWith("/!")) {
        // "!name" and "/!name" are the same game command, the latter in silent form. For
        // "/!unban", game becomes "unban" and name "!unban", so rights are checked under the "!"
        // name in both cases.
        const bool silent = word.startsWith("/!");
        const QByteArray game = word.mid(silent ? 2 : 1);
        const QByteArray name = "!" + game;
        if (game == "cc_maps") {
            if (allowed(name)) {
                out = mapListLines(match_);
            }
        } else if (game == "listcampaigns") {
            if (allowed(name)) {
                out = campaignListLines(match_);
            }
        } else if (game == "unban") {
            if (allowed(name, "/unban")) {
                unban(args);
            }
        } else if (match_.knowsGameCommand(game)) {
            if (allowed(name)) {
                // The events are only collected here. They reach the subscribed clients, the
                // sender included if its mask matches, after the reply.
                const CommandResult r = match_.gameCommand(game, args, me.name, silent);
                out = r.reply;
                events = r.events;
            }
        } else {
            out.append("Unknown command: " + splitWord(command, nullptr));
        }
    } else {
        // The echo is cut to 200 bytes, because a received line can be far longer.
        out.append("Unknown command: " + command.trimmed().left(200));
    }

    // The order matters: the reply comes first, then the events of the command, and closing last,
    // since it makes the session ignore sends.
    reply(s, tag, out);
    broadcastEvents(events);
    if (toClose) {
        toClose->closeGracefully();
    }
}

void Server::onEventTick() {
    // Counts the events owed since the start, not since the last tick, so late ticks even out. At
    // rate 5 after 2000 ms, 10 are due; with 7 emitted the loop draws until the count reaches 10.
    // Any surplus from nextEvents() is made up by later ticks.
    const double due = options_.rate * eventClock_.elapsed() / 1000.0;
    QList<Event> batch;
    // Bounded so that a stalled event loop does not burst without end.
    for (int guard = 0; eventsEmitted_ < std::floor(due) && guard < 10000; ++guard) {
        const QList<Event> events = match_.nextEvents();
        eventsEmitted_ += events.size();
        batch += events;
    }
    // If more than 10000 events are still owed after the bounded loop, they are written off. With
    // 10000 emitted and 50000 due the counter jumps to 50000, and the stream goes on at its normal
    // rate.
    if (eventsEmitted_ + 10000 < std::floor(due)) {
        eventsEmitted_ = static_cast<qint64>(std::floor(due));
    }
    broadcastEvents(batch);
}

void Server::onFloodTick() {
    // Iterate over a copy: a write error may close a session meanwhile.
    const QList<Session*> current = sessions_;
    bool active = false;
    for (Session* s : current) {
        pumpFlood(s);
        // A client with mask 0 still counts as active while its flood is unfinished, so the timer
        // keeps running for it.
        active = active || (s->flooding && !s->floodDone);
    }
    // Idle without flooding clients; the next subscription starts it again.
    if (!active) {
        floodTimer_.stop();
    }
}

// Called from the flood timer and whenever the socket has written bytes, so a fast reader is
// refilled without waiting for the next tick. Mask 0 pauses the sending but not the clock, so the
// lines owed add up until a new mask is set.
void Server::pumpFlood(Session* s) {
    if (!s->flooding || s->floodDone || !s->isOpen() || s->mask == 0) {
        return;
    }
    // Lines owed are computed from the time since the flood began. At 1000000 lines per second, 2
    // ms make 2000 lines due. The upper bound keeps the conversion to qint64 in range, and
    // floodTotal, if set, caps the amount.
    const double dueByRate = double(options_.flood) * s->floodClock.nsecsElapsed() / 1e9;
    qint64 due = static_cast<qint64>(std::min(dueByRate, 9.0e18));
    if (options_.floodTotal > 0) {
        due = std::min(due, options_.floodTotal);
    }
    // Stops when the client is up to date or its write buffer is full. Batches of at most 2048
    // lines let the buffer be checked between writes.
    while (s->floodSent < due && s->bytesToWrite() < kFloodBacklogLimit) {
        const qint64 n = std::min<qint64>(due - s->floodSent, 2048);
        QByteArray batch;
        batch.reserve(n * 80);
        for (qint64 i = 0; i < n; ++i) {
            int kind = 0;
            batch += match_.floodLine(s->mask, floodRng_, &kind);
            batch += "\r\n";
        }
        s->floodSent += n;
        s->send(batch);
    }
    if (options_.floodTotal > 0 && s->floodSent >= options_.floodTotal) {
        // Set before the marker is sent, so the early return above keeps the marker to one per
        // session.
        s->floodDone = true;
        s->sendLine("ZRK-INFO: flood done");
        log(QStringLiteral("#%1 flood done after %2 lines in %3 ms")
                .arg(s->id())
                .arg(s->floodSent)
                .arg(s->floodClock.elapsed()));
    }
}

void Server::runScenario(Session* s) {
    while (s->isOpen() && s->scenarioIndex < scenario_.size()) {
        // The index moves on before the step runs, so the call made by the timer after a wait
        // continues with the following step.
        const ScenarioStep& step = scenario_.at(s->scenarioIndex++);
        switch (step.kind) {
            case ScenarioStep::Kind::Send:
                s->sendLine(step.text);
                break;
            case ScenarioStep::Kind::Wait:
                // The single-shot timer calls runScenario again, so a wait holds up this client
                // alone and not the event loop.
                s->scenarioTimer.start(step.ms);
                return;
            case ScenarioStep::Kind::Close:
                log(QStringLiteral("#%1 closed by the scenario").arg(s->id()));
                s->closeGracefully();
                return;
        }
    }
}

}  // namespace addonsim
