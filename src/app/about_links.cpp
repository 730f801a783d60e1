#include "app/about_links.h"

#include <QByteArray>
#include <QStringList>
#include <utility>

namespace AboutLinks {

const char kBugReportUrl[] = "https://zarnikcc.example.org/bugs";
const char kAuthorMail[] = "zarnikcc@example.org";
const char kDonationRecipient[] = "donate@zarnikcc.example.org";

namespace {

const char kDonationPage[] = "https://www.paypal.com/cgi-bin/webscr";

// Percent-encodes everything but the unreserved characters, so "+", "&" and "=" in a value can
// never be read as query syntax.
QString encoded(const QString& value, const QByteArray& keep = {}) {
    return QString::fromLatin1(value.toUtf8().toPercentEncoding(keep));
}

}  // namespace

QString bugReportUrl() {
    return QString::fromLatin1(kBugReportUrl);
}

QString authorMail() {
    return QString::fromLatin1(kAuthorMail);
}

QString donationRecipient() {
    return QString::fromLatin1(kDonationRecipient);
}

QString mailtoLink(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    // "@" and "+" are ordinary in an address; "?" or "&" would start mail headers.
    return QStringLiteral("mailto:") + encoded(trimmed, "@+");
}

QString donationUrl(const QString& recipient) {
    const QString trimmed = recipient.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const std::pair<const char*, QString> query[] = {
        {"cmd", QStringLiteral("_xclick")},
        {"business", trimmed},
        {"item_name", QStringLiteral("Donation for \"Zarnik Control Center\" software")},
        {"no_shipping", QStringLiteral("1")},
        {"no_note", QStringLiteral("1")},
        {"tax", QStringLiteral("0")},
        {"currency_code", QStringLiteral("EUR")},
        {"bn", QStringLiteral("PP-DonationsBF")},
        {"charset", QStringLiteral("UTF-8")},
    };
    QStringList pairs;
    for (const auto& [key, value] : query) {
        pairs << QLatin1String(key) + QLatin1Char('=') + encoded(value);
    }
    return QLatin1String(kDonationPage) + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

}  // namespace AboutLinks
