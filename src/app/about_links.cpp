#include "app/about_links.h"

#include <QUrlQuery>
#include <utility>

// The build passes the project's version; a build configured without it still says something.
#ifndef ZARNIK_VERSION
#define ZARNIK_VERSION "0.75"
#endif

namespace AboutLinks {

namespace {

const char kDonationPage[] = "https://www.paypal.com/cgi-bin/webscr";

// QUrlQuery leaves "+" alone (a server reads it as a space) and takes "%" as the start of an
// escape, so both are escaped here; everything else it encodes itself.
QString queryValue(QString value) {
    value.replace(QLatin1Char('%'), QLatin1String("%25"));
    value.replace(QLatin1Char('+'), QLatin1String("%2B"));
    return value;
}

}  // namespace

QString programVersion() {
    return QStringLiteral(ZARNIK_VERSION);
}

QUrl bugReportUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return {};
    }
    return url;
}

QUrl mailtoLink(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    // Set as a decoded path: a "?" or "#" in the address is escaped and can never start mail
    // header fields or a fragment.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(trimmed, QUrl::DecodedMode);
    return url;
}

QUrl donationUrl(const QString& recipient) {
    const QString trimmed = recipient.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const std::pair<const char*, QString> items[] = {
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
    QUrlQuery query;
    for (const auto& [key, value] : items) {
        query.addQueryItem(QLatin1String(key), queryValue(value));
    }
    QUrl url(QString::fromLatin1(kDonationPage));
    url.setQuery(query);
    return url;
}

}  // namespace AboutLinks
