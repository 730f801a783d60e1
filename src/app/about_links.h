// The web and mail addresses the about box and the help menu open, and the links built from them.
#pragma once

#include <QString>

namespace AboutLinks {

// Where the "Report a bug" menu item leads.
extern const char kBugReportUrl[];
// The address the about box's mail label shows and writes to.
extern const char kAuthorMail[];
// The account that receives donations made through the about box's button.
extern const char kDonationRecipient[];

QString bugReportUrl();
QString authorMail();
QString donationRecipient();

// "mailto:" link to the address; empty when the address is blank.
QString mailtoLink(const QString& address = authorMail());
// The PayPal donation page for the recipient, every query value percent-encoded; empty when the
// recipient is blank.
QString donationUrl(const QString& recipient = donationRecipient());

}  // namespace AboutLinks
