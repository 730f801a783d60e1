// Tooltips that carry received text: the desktop reads a tooltip that looks like markup as
// markup, so such text goes out escaped, with its line breaks kept.
#pragma once

#include <QString>

namespace tooltips {

// `text` shown exactly as it stands, whatever "<", ">" or "&" it holds.
inline QString plain(const QString& text) {
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace tooltips
