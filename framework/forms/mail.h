#pragma once
// Mail output: a job (its PDF, or a file such as the Word export) sent as
// the attachment of a mail, addressed and worded by the print attributes
// "EMAIL:To", "EMAIL:Cc", "EMAIL:Bcc", "EMAIL:Subject" and "EMAIL:Text".
//
// The message is MIME (RFC 5322, 2045-2047, 2231): a text part and the
// attachment in base64, headers with non-ASCII text as UTF-8 encoded words.
// It goes to the SMTP server of the settings under "Formular\Mail" ("Host",
// "Port", "User", "From", "PasswordFile"); without a host it is written as
// an ".eml" file into the folder "EmlFolder" (default: the user's
// "kontora/Mail" data folder), which any mail program opens.
//
// The password is never stored in the settings: it is read from the file
// named by "PasswordFile", which must belong to the user and be readable by
// no one else (mode 0600 or stricter), or from $KONTORA_SMTP_PASSWORD. When
// the server offers STARTTLS the client switches to TLS and checks the
// server's certificate (the system's authorities, or those of "CaFile").
// A password is sent only over TLS, or to a server on this machine.
#include <string>
#include <vector>

#include "forms/form.h"

namespace qvx::forms {

struct MailMessage {
    std::string from;  // address
    std::vector<std::string> to, cc, bcc;
    std::string subject;
    std::string text;
    std::string attachmentPath;
    std::string attachmentName;  // shown to the recipient
    std::string attachmentType = "application/pdf";
};

struct MailSettings {
    std::string host;
    int port = 25;
    std::string user;
    std::string from;
    std::string passwordFile;
    std::string emlFolder;
    std::string caFile;  // authorities for the server's certificate; empty: the system's
    int timeoutSeconds = 30;
};

MailSettings LoadMailSettings();

// Recipients, subject and text from the job's attributes; a recipient or
// subject longer than 259 bytes counts as missing. Several addresses in one
// attribute are separated by ";" or ",".
MailMessage MailFromAttributes(HFORM form);

// "" when the address can be used in a header and an SMTP command, else the
// German reason.
std::string CheckMailAddress(const std::string& address);

// The whole message, dated now with a random Message-ID; boundary: the
// multipart boundary (empty: a random one). Bcc recipients are not written
// into it.
std::string BuildMimeMessage(const MailMessage& message, const std::string& boundary = {});

// RFC 2047 encoded word(s) for a header text when it is not plain ASCII.
std::string EncodeHeaderText(const std::string& text);
std::string Base64(std::string_view bytes, bool lineBreaks);

struct MailResult {
    bool ok = false;
    std::string emlPath;  // when written as a file
    std::string error;    // German, when not ok
};

// Sends the message through the server of the settings, or without a host
// writes it as an .eml file (whole or not at all). The password (from the
// settings' file or the environment) is only used when a user is set.
MailResult SendMail(const MailMessage& message, const MailSettings& settings);

// The mail route of a job: its PDF (copies times each page) through the
// installed PDF writer into a private folder, attached to the mail of the
// job's attributes; 1 when sent or written. Errors are shown as German
// messages and give 0.
int MailJob(HFORM form, const MailSettings& settings, int copies = 1, MailResult* result = nullptr);

// Sends one file of a job (name: as the recipient sees it; type: its MIME
// type) in the mail of the job's attributes; as MailJob.
int MailFile(HFORM form, const MailSettings& settings, const std::string& path, const std::string& name,
             const std::string& type, MailResult* result = nullptr);

}  // namespace qvx::forms
