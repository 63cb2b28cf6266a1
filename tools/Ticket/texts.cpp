/*
 * Supplies the client's message texts and shows them in message boxes. A text id is looked up in a
 * fixed table, the language setting picks the column, and the result goes to the one function that
 * opens the box with the shared caption and owner window. Caption and owner are process-wide and
 * stay in force until set again, so a caller sets them before showing a message. An unknown id
 * yields an empty text rather than an error.
 */
#include "Ticket/texts.h"

#include <array>
#include <map>

#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ticket {

namespace {

using Row = std::array<const char*, 4>;  // German, English, French, Portuguese

// Built on the first call and kept for the life of the process. The column order must match the
// order of the Language enumerators, because LoadText uses the enumerator's value as the index:
// French is 2 and so picks the third text.
const std::map<int, Row>& table()
{
    // Each row needs all four texts: a shorter one would leave a null pointer, from which LoadText
    // cannot make a std::string. Rows with "%d" (610, 611 and 703) belong to ShowMessageFormatted;
    // ShowMessage passes the "%d" on unreplaced.
    static const std::map<int, Row> rows = {
        {560, {"Aktualisieren", "Update", "Actualiser", "Actualizar"}},
        {562, {"Abbrechen", "Cancel", "Annuler", "Cancelar"}},
        {568, {"OK", "OK", "OK", "OK"}},
        {570, {"E-Mail", "E-Mail", "Email", "E-Mail"}},
        {571, {"Kennwort", "Password", "Mot de passe", "Password"}},
        {572,
         {"Geben Sie bitte Ihre E-Mail-Adresse und Ihr Kennwort ein.",
          "Please sign in using your email address and password.",
          "Pour vous identifier, veuillez saisir votre adresse email et votre mot de passe.",
          "Para Entrar, por favor escreva o seu endereço e-mail e a password."}},
        {573, {"Kennwort speichern", "Save password", "Save mot de passe", "Gravar password"}},
        {608,
         {"Die Verbindung wurde erfolgreich hergestellt!", "Successful connection.", "Connexion réussi !",
          "A ligação foi efectuada com sucesso !"}},
        {609,
         {"Es ist ein Server-Fehler aufgetreten! Bitte versuchen Sie es später wieder.",
          "A server-side error has occured. Please try again later.",
          "Une erreur s'est produite sur le serveur. Veuillez essayer plus tard !",
          "Ocorreu um erro no servidor, por favor tente novamente dentro de alguns momentos!"}},
        {610,
         {"Ein unbekannter Verbindungsfehler [%d] ist aufgetreten! Wollen Sie es erneut versuchen?",
          "An unspecified error [%d] has been reported. Do you want to retry?",
          "Une erreur inconnue est survenue [%d]. Voulez-vous essayer à nouveau ?",
          "Ocorreu um erro ([%d]) no servidor. Quer tentar novamente ?"}},
        {611,
         {"Es ist ein Verbindungsfehler [%d] aufgetreten! Wollen Sie es erneut versuchen?",
          "A connection error [%d] has occured. Do you want to retry?",
          "Une erreur de connexion [%d] est survenue. Voulez-vous essayer à nouveau ?",
          "Ocorreu um erro ([%d]) na ligação. Quer tentar novamente ?"}},
        {624,
         {"Der Anmeldung wurde abgebrochen!", "The sign in dialog was canceled.", "L'identification a été annulée.",
          "O dialogo de login foi cancelado."}},
        {625,
         {"Die E-Mail-Adresse ist nicht korrekt!", "You've entered an invalid sign-in name.",
          "Vous venez de saisir un identifiant incorrect.", "O seu e-mail está errado"}},
        {626,
         {"Das Kennwort ist nicht korrekt!", "You've entered an invalid password.",
          "Vous venez de saisir un mot de passe incorrect.", "A sua password está errada"}},
        {627,
         {"Die Verbindung befindet sich im Offlinemodus! Bitte wechseln Sie diese Einstellung im Browser. Wollen Sie "
          "es erneut versuchen?",
          "The Internet connection is in offline mode. Please change the setting in your browser. Do you want to "
          "retry?",
          "La connexion Internetest en mode hors-connexion. Veuillez modifier les paramètres de votre navigateur Web. "
          "Voulez-vous essayer à nouveau ?",
          "Não existe ligação com a Internet. Por favor altere a configuração no seu Browser. Quer tentar novamente ?"}},
        {632,
         {"Die SiteID ist nicht korrekt!", "The site id is invalid.", "L'identifiant du site n'est pas valide.",
          "A identificação do Site não está errada!"}},
        {633,
         {"Der Zugang Ihres Standorts ist deaktiviert!", "Your site has been deactivated.",
          "Votre site a été désactivé.", "O seu Site foi desactivado!"}},
        {634,
         {"Sie haben im Moment keinen Zugriff auf die angeforderten Informationen!",
          "Your member account is locked. Please check your Passport online.",
          "Votre compte est bloqué. Veuillez vérifier votre Passeport en ligne.",
          "A sua conta está bloqueada. Por favor verifique o seu Passaporte na Internet"}},
        {635,
         {"Der Dienst ist deaktiviert !", "The requested service has been deactived !",
          "Le service demandé a été désactivé.", "O serviço pedido foi descativado !"}},
        {636,
         {"Der Zugang Ihres Standorts ist abgelaufen!", "Your site has expired.", "Votre site a expiré.",
          "O seu Site expirou!"}},
        {688,
         {"Die Informationen über Ihre Portal-Dienste sind nicht mehr aktuell.", "The requested ticket is expired.",
          "Le ticket demandé a expiré.", "Expirou a validade do seu Ticket."}},
        {689,
         {"Der Server antwortet nicht.", "A ticket redirect has failed.", "La redirection du ticket a échoué.",
          "O redireccionamento do Ticket falhou."}},
        {690,
         {"Die Informationen über Ihre Portal-Dienste sind nicht gültig.", "The ticket signature is invalid.",
          "La signature du ticket est invalide.", "A assinatura do Ticket não é válida."}},
        {691,
         {"Die Informationen über Ihre Portal-Dienste wurden nicht gefunden.", "The requested ticket does not exist.",
          "Le ticket demandé n'existe pas.", "Não existe o Ticket que foi pedido pela aplicação"}},
        {703,
         {"Ein unbekannter Fehler [%d] ist aufgetreten. Wollen Sie es erneut versuchen?",
          "An unspecified error [%d] has been reported. Do you want to retry?",
          "Une erreur inconnue [%d] est survenue. Voulez vous essayer à nouveau ?",
          "Foi reportado um erro ([%d]) não especificado pelo servidor, Quer tentar novamente ?"}},
    };
    return rows;
}

struct MessageContext {
    std::string caption;
    HWND owner = nullptr;
};

// Returned by reference, so the setters and show work on the one instance, which is created at the
// first use with an empty caption and no owner.
MessageContext& context()
{
    static MessageContext c;
    return c;
}

// Caption and owner are read at each call, so a change made by the setters applies from the next
// box on.
int show(const std::string& text, UINT style)
{
    return qvx::showMessageCaptioned(style, context().owner, context().caption, text);
}

}  // namespace

Language CurrentLanguage()
{
    LONG id = 0;
    if (!RegistryGetValue(nullptr, "Ticket", "Language", &id, QVT_LONG, 1)) return Language::German;
    // The low ten bits of a Windows language identifier are the primary language, the rest the
    // regional variant. 2070 is 0x816, and 0x816 & 0x3FF is 22, Portuguese; 1031 and 3079 both
    // give 7, German.
    switch (id & 0x3FF) {
    case 7: return Language::German;
    case 12: return Language::French;
    case 22: return Language::Portuguese;
    default: return Language::English;
    }
}

std::string LoadText(int id) { return LoadText(id, CurrentLanguage()); }

// Takes the language from the caller and reads no setting, so several texts can be fetched in one
// language even if the setting changes in between.
std::string LoadText(int id, Language language)
{
    const auto it = table().find(id);
    return it == table().end() ? std::string() : std::string(it->second[static_cast<int>(language)]);
}

void SetCaption(std::string caption) { context().caption = std::move(caption); }
// The reference points at the live caption and so follows later SetCaption calls; copy the string
// to put an old caption back afterwards.
const std::string& Caption() { return context().caption; }
void SetOwnerWindow(HWND owner) { context().owner = owner; }
HWND OwnerWindow() { return context().owner; }

int ShowMessage(int id, UINT style) { return show(LoadText(id), style); }
int ShowText(const std::string& text, UINT style) { return show(text, style); }

// Fills the number in by a plain text search, not a printf call, so a text that lacks the "%d" is
// shown unchanged, and only the first "%d" is replaced. Value 5 with id 703 gives "An unspecified
// error [5] has been reported." and the question after it in English.
int ShowMessageFormatted(int value, int id, UINT style)
{
    std::string text = LoadText(id);
    const auto at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return show(text, style);
}

}  // namespace ticket
