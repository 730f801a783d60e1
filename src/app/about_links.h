// The addresses the help menu and the about box open: our defaults for the settings, and the
// links built from the configured values.
#pragma once

#include <QString>
#include <QUrl>

#include "settings/link_defaults.h"

namespace AboutLinks {

// The program's version as the about box and the main window show it, without the "v".
QString programVersion();

// The bug-report page; empty unless the address is a valid http or https link.
QUrl bugReportUrl(const QString& address);
// A "mailto:" link to the address; empty when the address is blank.
QUrl mailtoLink(const QString& address);
// The PayPal donation page for the recipient with its fixed query; empty when the recipient is
// blank.
QUrl donationUrl(const QString& recipient);

}  // namespace AboutLinks
