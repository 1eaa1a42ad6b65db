#pragma once

#include <QString>

namespace quillbox {

// The address as the program shows it anywhere (boxes, notifications, the status bar, tooltips,
// quillbox-check's output): a password written into it ("http://alice:secret@host/") is shown
// as "***", and characters that would not show, or would move the text around, are written in
// percent form (see printableAddress). The address itself, as stored and fetched, is not
// changed.
QString shownAddress(const QString& url);

// The address with a password in its user information replaced by "***": only in an address
// with "://", where the user information is everything of the authority before its last "@"
// (as the fetcher reads it), and the password everything after the first ":" there. A user
// name alone, or an empty password, is shown as it is.
QString maskedAddress(const QString& url);

// The address with its password (as maskedAddress finds it) taken out, ":" and all: what is
// kept of an address in a file that must hold no password ("http://alice@host/").
QString addressWithoutPassword(const QString& url);

// The address with characters that would not show, or would move the text around (control and
// format characters, line and paragraph separators), written in percent form.
QString printableAddress(const QString& url);

} // namespace quillbox
