// Our defaults for the addresses the help menu and the about box open (the "Links" settings).
#pragma once

namespace AboutLinks {

inline constexpr char kBugReportUrl[] = "https://zarnikcc.example.org/bugs";
inline constexpr char kAuthorMail[] = "zarnikcc@example.org";
inline constexpr char kDonationRecipient[] = "donate@zarnikcc.example.org";

}  // namespace AboutLinks
