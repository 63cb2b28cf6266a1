/*
 * Checks the ticket library from its encoders up to whole sign-in and catalogue exchanges. The
 * fixture gives each of its tests a fresh folder, settings file and key pair, and names the public
 * key in the settings, so that texts from signedTicket() pass the signature check. Network tests
 * talk to a LocalServer and then compare the requests it recorded. Message boxes are recorded
 * instead of shown, and their answers have to be queued before the call that raises them. Settings
 * path, message record, sign-in prompt and remembered password outlive a single test, which is why
 * SetUp resets them.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Ticket/http_transport.h"
#include "Ticket/shop_catalog.h"
#include "Ticket/sign_in.h"
#include "Ticket/text_codec.h"
#include "Ticket/texts.h"
#include "Ticket/ticket.h"
#include "dlg/dlg_driver.h"
#include "ids/Ticket.h"
#include "local_server.h"
#include "portal_key.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace fs = std::filesystem;
using namespace ticket;

namespace {

// Gives the running test an empty folder named after it, below KONTORA_TEST_TMP or else the
// system's temporary folder. What an earlier run left there is deleted. It has to be called while
// a test is running, because current_test_info() is null otherwise.
fs::path testDir()
{
    const char* base = std::getenv("KONTORA_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "ticket" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Goes through the day number so that an offset carries over the ends of months and years. A
// negative offset such as -1 relies on the unsigned sum wrapping round to one day less.
std::string dateText(int daysFromToday)
{
    tagKDATE d{};
    GetCurDate(&d);
    JulianToDate(&d, DateToJulian(&d) + static_cast<DWORD>(daysFromToday));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// The nested Links element counts as the second entry of the menu and is reached through its
// SubMenu(). Tests tamper with a ticket by changing the first "Shop" in it, which is the
// description of the first link.
const char kMenu[] = "<Links ID=\"LinkMenu\"><Description>Dienste</Description>"
                     "<Link><Description>Shop</Description><URL>https://shop.example/a?x=1</URL></Link>"
                     "<Links ID=\"Sub\"><Link><Description>Tief</Description><URL>velkaticket:WebShop</URL></Link>"
                     "</Links></Links>";

class TicketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testDir();
        // The path is switched before the first setSetting(), so that the key's setting goes to
        // this test's own file.
        qvx::SetSettingsPath((dir / "settings.ini").string());
        key = std::make_unique<PortalKey>(dir / "portal.pem");
        setSetting("SignatureKey", (dir / "portal.pem").string());
        qvx::HeadlessMessages().reset();
        // The password is kept for the process, so one saved by an earlier test would otherwise
        // prefill the prompts of this one.
        ForgetRememberedPassword();
        SetSignInPrompt({});
    }
    // Prompts set by the tests capture local variables by reference and must not stay installed
    // once the test body has ended.
    void TearDown() override
    {
        SetSignInPrompt({});
        qvx::SetSettingsPath("");
    }

    static void setSetting(const char* name, const std::string& value)
    {
        RegistrySetValue(nullptr, "Ticket", name, value.c_str(), QVT_TEXT, 1);
    }

    // The XML declaration is put in front after signing, as the signature covers the Ticket
    // element alone. Attributes must begin with a blank, because they are appended directly behind
    // version="2.0".
    std::string signedTicket(const std::string& content = kMenu, const std::string& attributes = "") const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + key->ticket(attributes, content);
    }

    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& s : qvx::HeadlessMessages().shown()) texts.push_back(s.plain);
        return texts;
    }

    fs::path dir;
    std::unique_ptr<PortalKey> key;
};

}  // namespace

// ---------------------------------------------------------------- encodings

TEST(TicketCodec, EncodersAndDecoders)
{
    EXPECT_EQ(FormEncode("a b&c"), "a+b%26c");
    // The letter ä is two bytes in UTF-8 and each is escaped by itself, giving %C3%A4. The tilde
    // is escaped too, while - _ . and * stay as they are.
    EXPECT_EQ(FormEncode("x-_.*~ä"), "x-_.*%7E%C3%A4");
    EXPECT_EQ(HexEncode(std::string("\x01\xAB", 2)), "01AB");
    EXPECT_EQ(HexDecode("01ab"), std::string("\x01\xAB", 2));
    // An odd number of digits is refused, and so is a character that is no hexadecimal digit; both
    // give an empty result rather than a partly decoded one.
    EXPECT_FALSE(HexDecode("01A"));
    EXPECT_FALSE(HexDecode("0G"));
    // Lengths from 0 to 4 cover each padding case of Base64, and the last value shows that zero
    // and high bytes survive the round trip.
    for (const std::string& bytes : std::vector<std::string>{"", "f", "fo", "foo", "foob", std::string("\0\xFF\x10", 3)})
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes) << bytes;
    EXPECT_EQ(Base64Encode("foob"), "Zm9vYg==");
    // Line breaks and blanks inside the text are skipped, even before the padding, but another
    // foreign character such as "!" makes the whole text invalid.
    EXPECT_EQ(Base64Decode("Zm9v\r\nYg =="), "foob");
    EXPECT_FALSE(Base64Decode("Zm9v!"));
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(TicketCodec, DocumentCharacterSets)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The result is UTF-8 although the declaration keeps the old encoding name, so a later reader
    // must not convert again by that name. The last case has no markup and comes back byte for
    // byte, even though \xE4 alone is not valid UTF-8.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE4</a>",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>ä</a>"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xFC</a>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>ü</a>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA4</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ä</a>"},
        {"<a>\xC3\xB6</a>", "<a>ö</a>"},
        // Not UTF-8 at all: read as Windows-1252 rather than lost.
        {"<a>\x80</a>", "<a>€</a>"},
        {"plain \xE4", "plain \xE4"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeDocument(c.bytes), c.text) << c.bytes;
}

// --------------------------------------------------------- response states

TEST_F(TicketTest, KeywordsGiveCodesAndGermanMessages)
{
    struct Case {
        const char* keyword;
        int code;
        const char* message;
    };
    // Keywords are matched without regard to case, while Text() keeps the spelling received. A
    // keyword that is not recognised, here missingTicket, becomes rscUnknown; Ticket::Query()
    // gives that same keyword a state of its own. Message() returns the text with its [%d] still
    // unfilled.
    const Case cases[] = {
        {"ok", rscSuccess, "Die Verbindung wurde erfolgreich hergestellt!"},
        {"INVALIDPASSWORD", rscInvalidPassword, "Das Kennwort ist nicht korrekt!"},
        {"invalidSignInName", rscInvalidSignInName, "Die E-Mail-Adresse ist nicht korrekt!"},
        {"deactivatedService", rscDeactivatedService, "Der Dienst ist deaktiviert !"},
        {"missingTicket", rscUnknown,
         "Ein unbekannter Verbindungsfehler [%d] ist aufgetreten! Wollen Sie es erneut versuchen?"},
    };
    for (const auto& c : cases) {
        ResponseState s;
        s.SetKeyword(c.keyword);
        EXPECT_EQ(s.Code(), c.code) << c.keyword;
        EXPECT_EQ(s.Text(), c.keyword);
        EXPECT_EQ(s.Message(), c.message);
    }
    ResponseState s;
    s.SetKeyword("");
    // An empty keyword counts as success, not as an unknown state.
    EXPECT_EQ(s.Code(), rscSuccess);
    EXPECT_EQ(s.Text(), "");
    // A code set with a number has that number as its text, "7"; the placeholder is filled when
    // ShowResponseError() builds the box.
    s.SetCode(rscWinINetError, 7);
    EXPECT_EQ(s.Text(), "7");
    EXPECT_NE(s.Message().find("[%d]"), std::string::npos);

    // The object s exists before the language changes, and its next message is English already, so
    // the language is not fixed when a state is constructed.
    LONG english = 2057;
    RegistrySetValue(nullptr, "Ticket", "Language", &english, QVT_LONG, 1);
    s.SetKeyword("invalidPassword");
    EXPECT_EQ(s.Message(), "You've entered an invalid password.");
}

TEST_F(TicketTest, ResponseErrorMessagesAndRetries)
{
    struct Case {
        int code;
        int answer;  // queued button, 0 for none
        bool retry;
        const char* shown;  // nullptr: no box
    };
    // The return value tells the caller whether to try again. A wrong password gives true without
    // a question, since the user can correct it in the next prompt; a transport error leaves the
    // choice to the Yes or No of the box. Unknown and cancelled states give false without a box,
    // although Message() has a text for the unknown one.
    const Case cases[] = {
        {rscUnknown, 0, false, nullptr},
        {rscSignInDialogCanceled, 0, false, nullptr},
        {rscError, 0, false, "Es ist ein Server-Fehler aufgetreten! Bitte versuchen Sie es später wieder."},
        {rscInvalidPassword, 0, true, "Das Kennwort ist nicht korrekt!"},
        {rscWinINetError, IDYES, true,
         "Es ist ein Verbindungsfehler [7] aufgetreten! Wollen Sie es erneut versuchen?"},
        {rscWinINetError, IDNO, false,
         "Es ist ein Verbindungsfehler [7] aufgetreten! Wollen Sie es erneut versuchen?"},
        {rscExpiredSite, 0, false, "Der Zugang Ihres Standorts ist abgelaufen!"},
    };
    for (const auto& c : cases) {
        qvx::HeadlessMessages().reset();
        // The answer is queued after reset(), which clears what the previous case left, and before
        // the call that shows the box.
        if (c.answer) qvx::HeadlessMessages().answer(c.answer);
        ResponseState s;
        if (c.code == rscWinINetError) s.SetCode(rscWinINetError, 7);
        else if (c.code == rscUnknown) s.SetKeyword("whatever");
        else if (c.code == rscError) s.SetKeyword("error");
        else if (c.code == rscInvalidPassword) s.SetKeyword("invalidPassword");
        else if (c.code == rscExpiredSite) s.SetKeyword("expiredSite");
        else s.SetKeyword(kSignInCanceledKeyword);
        EXPECT_EQ(ShowResponseError(s, "Portal"), c.retry) << c.code;
        const auto shown = qvx::HeadlessMessages().shown();
        if (!c.shown) {
            EXPECT_TRUE(shown.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << c.code;
        EXPECT_EQ(shown[0].plain, c.shown);
        EXPECT_EQ(shown[0].caption, "Portal");
    }
}

TEST(TicketResponse, StateKeywordOfTheBody)
{
    Response r;
    r.SetData("<Response><State>ok</State></Response>");
    EXPECT_EQ(r.State().Code(), rscSuccess);
    EXPECT_EQ(r.State().Text(), "ok");
    // The Response element need not be the root. As the blanks around the keyword are kept, it no
    // longer matches a known one and the code becomes rscUnknown.
    r.SetData("<x><Response><State> invalidPassword </State></Response></x>");
    EXPECT_EQ(r.State().Text(), " invalidPassword ");  // blanks are kept
    EXPECT_EQ(r.State().Code(), rscUnknown);
    r.SetData("<Response><State></State></Response>");
    EXPECT_EQ(r.State().Code(), rscSuccess);
    EXPECT_EQ(r.State().Text(), "");
    r.SetData("<State>error</State>");  // not inside a Response
    EXPECT_EQ(r.State().Text(), "");
    // The state was read before the parser reached the broken tag, so a damaged rest does not take
    // it away.
    r.SetData("<Response><State>deactivatedSite</State><broken");
    EXPECT_EQ(r.State().Code(), rscDeactivatedSite);
    r.SetText("abc");
    // The body includes a terminating zero byte: "abc" gives 4 bytes, not 3.
    EXPECT_EQ(r.GetBody(), std::string("abc\0", 4));
}

// ---------------------------------------------------------------- URL

TEST_F(TicketTest, UrlDerivesParametersAndFillsTemplates)
{
    Url url;
    url.SetData("https://portal.example/path?a=1&b&c=3&name=[user]");
    EXPECT_EQ(url.Type(), utcNavigate);
    // The address has four parts between the & signs, but b has no equals sign and is left out, so
    // At(1) is a, At(2) is c and At(3) is name. Positions count from 1.
    ASSERT_EQ(url.ParametersOf().Count(), 3);
    EXPECT_EQ(url.ParametersOf().At(1)->name, "a");
    EXPECT_EQ(url.ParametersOf().At(2)->value, "3");
    // Parameter names are case-sensitive, unlike template names: "USER" below fills [user].
    EXPECT_FALSE(url.ParametersOf().Named("A"));
    ASSERT_EQ(url.TemplatesOf().Count(), 1);
    url.SetTemplateValue("USER", "a b&c");
    // Values are form-encoded as they are inserted, so an & inside a value cannot start a new
    // parameter.
    EXPECT_EQ(url.FillTemplates(url.Data()), "https://portal.example/path?a=1&b&c=3&name=a+b%26c");
    // A template without a value is replaced by nothing, and an opening bracket without its
    // partner drops the rest of the text.
    EXPECT_EQ(url.FillTemplates("x[unknown]y[open"), "xy");
    url.SetCodePage(1252);
    EXPECT_EQ(url.CodePage(), cpcANSI);
    // Setting a new address replaces the templates derived from the old one.
    url.SetData("velkaticket:webshop");
    EXPECT_EQ(url.Type(), utcWebShop);
    EXPECT_EQ(url.TemplatesOf().Count(), 0);
    EXPECT_TRUE(url.Navigate());
    EXPECT_FALSE(url.Navigate("velkaticket:com://X/Y"));
}

TEST_F(TicketTest, SendsGetPostAndXmlToTheServer)
{
    // GET and POST get different states, so the client's state also shows which kind of request
    // was answered last.
    LocalServer server([](const SeenRequest& r) {
        return Answer{200, r.method == "POST" ? "<Response><State>ok</State></Response>"
                                              : "<Response><State>expiredSite</State></Response>"};
    });
    Url url;
    url.SetData(server.url("/shop/upload?site=4"));
    // With error handling disabled, true means that an answer arrived, not that it was a good one:
    // the state here is rscExpiredSite.
    EXPECT_TRUE(url.Send(std::nullopt, uocDisableErrorHandling));
    EXPECT_EQ(url.ResponseOf().State().Code(), rscExpiredSite);
    EXPECT_TRUE(url.Send(std::string(), uocDisableErrorHandling));  // an empty body is a GET too
    url.SetCodePage(cpcUTF8);
    EXPECT_TRUE(url.SendXML("<Katalog>Müller</Katalog>"));
    // Sent a second time so that the header count below can show that the Content-Type is not
    // added again with each XML request.
    EXPECT_TRUE(url.SendXML("<Katalog/>"));
    EXPECT_EQ(url.ResponseOf().State().Code(), rscSuccess);
    url.SetCodePage(cpcANSI);
    EXPECT_TRUE(url.Send(std::string("Müller"), uocDisableErrorHandling));

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/shop/upload?site=4");
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[2].method, "POST");
    EXPECT_EQ(seen[2].body, "<Katalog>Müller</Katalog>");
    EXPECT_NE(seen[2].head.find("Content-Type: text/xml"), std::string::npos);
    EXPECT_EQ(url.RequestHeaders().Count(), 1);
    // The ü of the UTF-8 source text, two bytes, goes out as the single byte FC because the code
    // page was changed before this request.
    EXPECT_EQ(seen[4].body, "M\xFCller");  // Windows-1252
}

TEST_F(TicketTest, RequestsThatCannotBeMade)
{
    Url url;
    url.SetData("http://host.example");  // no slash after the host
    EXPECT_FALSE(url.Send());
    // The state stays at success although Send() returned false, so a caller has to look at the
    // return value first.
    EXPECT_EQ(url.ResponseOf().State().Code(), rscSuccess);

    LocalServer server([](const SeenRequest&) { return Answer{}; });
    url.SetData(server.url("/x"));
    url.SetDeactivateSend(true);
    EXPECT_FALSE(url.Send());
    EXPECT_EQ(url.ResponseOf().State().Code(), rscDeactivatedSend);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());

    // Nothing listens on the closed server's port: a transport error, shown
    // with its number; No ends the retries.
    std::string closed;
    {
        // The inner scope ends the server before its address is used, which leaves a port that
        // refuses the connection.
        LocalServer gone([](const SeenRequest&) { return Answer{}; });
        closed = gone.url("/x");
    }
    Url down;
    down.SetData(closed);
    // Yes makes Send() try once more and No stops it, which accounts for exactly two boxes below.
    qvx::HeadlessMessages().answer(IDYES);
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_FALSE(down.Send());
    EXPECT_EQ(down.ResponseOf().State().Code(), rscWinINetError);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].find("Es ist ein Verbindungsfehler ["), 0u);
}

TEST_F(TicketTest, HttpCredentialsAnswerAChallenge)
{
    LocalServer server([](const SeenRequest& r) {
        if (r.head.find("Authorization: Basic ") == std::string::npos)
            return Answer{401, "", "WWW-Authenticate: Basic realm=\"portal\"\r\n"};
        return Answer{200, "<Response><State>ok</State></Response>"};
    });
    Url url;
    url.SetData(server.url("/secure"));
    SetHttpCredentials("shop", "geheim");
    EXPECT_TRUE(url.Send());
    // The credentials are set by a free function and not on the Url, so they are cleared here
    // before they can reach later requests.
    SetHttpCredentials({}, {});
    EXPECT_EQ(url.ResponseOf().State().Text(), "ok");
    // The first request goes out without credentials and is answered with 401; the second repeats
    // it with the Authorization header.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

// ---------------------------------------------------------------- ticket

TEST_F(TicketTest, NewTicketHoldsTheDefault)
{
    Ticket t;
    EXPECT_NE(t.Source().find("<Ticket version=\"2.0\"><Links ID=\"LinkMenu\"><Link><Description>Aktualisieren"),
              std::string::npos);
    const LinksPtr menu = t.Links("LinkMenu");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Count(), 1);
    EXPECT_EQ(menu->At(1)->Description(), "Aktualisieren");
    EXPECT_EQ(menu->At(1)->URL().Type(), utcTicketQuery);
    EXPECT_TRUE(t.IsDefault());
    EXPECT_FALSE(t.IsExpired());
    EXPECT_EQ(t.State(), tscSuccess);
    // Collection IDs are compared with case.
    EXPECT_FALSE(t.Links("linkmenu"));
    // The built-in text has no signature attribute and is still accepted, while other unsigned
    // tickets are refused with tscSignatureInvalid.
    EXPECT_TRUE(t.Load(t.Source()));
}

TEST_F(TicketTest, LoadsASignedTicket)
{
    Ticket t;
    const std::string text = signedTicket(std::string("<ValidUntil>") + dateText(3) + "</ValidUntil>" + kMenu +
                                          "<Properties><Property><Name>Kunde</Name><Value>A&amp;B</Value>"
                                          "</Property></Properties>");
    ASSERT_TRUE(t.Load(text));
    EXPECT_EQ(t.Source(), text);
    EXPECT_FALSE(t.IsDefault());
    EXPECT_FALSE(t.IsExpired());
    // Signature() is empty after a successful load, even though the loaded text carried one.
    EXPECT_EQ(t.Signature(), "");
    const LinksPtr menu = t.Links("LinkMenu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Description(), "Dienste");
    ASSERT_EQ(menu->Count(), 2);
    EXPECT_EQ(menu->At(1)->URL().Data(), "https://shop.example/a?x=1");
    EXPECT_EQ(menu->At(1)->URL().ParametersOf().Count(), 1);
    ASSERT_TRUE(menu->At(2)->SubMenu());
    EXPECT_EQ(menu->At(2)->SubMenu()->ID(), "Sub");
    EXPECT_EQ(menu->At(2)->SubMenu()->At(1)->Description(), "Tief");
    // A value split by a reference keeps its last piece.
    ASSERT_EQ(t.PropertiesOf().Count(), 1);
    EXPECT_EQ(t.PropertiesOf().At(1)->name, "Kunde");
    EXPECT_EQ(t.PropertiesOf().At(1)->value, "B");

    // The same ticket as a file.
    const fs::path file = dir / "ticket.xml";
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // Load() reads it. Load() takes a path or the ticket's text through the same parameter.
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_TRUE(t.Load(file.string()));
}

TEST_F(TicketTest, RefusedTicketsKeepThePreviousOne)
{
    Ticket t;
    const std::string good = signedTicket();
    ASSERT_TRUE(t.Load(good));
    struct Case {
        std::string text;
        int state;
    };
    std::string tampered = signedTicket();
    // The replacement has the same length and keeps the XML well formed, so the signature is the
    // only thing that no longer fits.
    tampered.replace(tampered.find("Shop"), 4, "Shoq");
    std::string unsigned_ = "<Ticket version=\"2.0\">" + std::string(kMenu) + "</Ticket>";
    // The cut at 80 characters falls inside the signature: 38 for the declaration and 33 up to the
    // opening quote leave 9 of its characters. That is broken XML, hence tscError and not an
    // invalid signature.
    const Case cases[] = {
        {tampered, tscSignatureInvalid},
        {unsigned_, tscSignatureInvalid},
        {"<Ticket version=\"2.0\" signature=\"\">" + std::string(kMenu) + "</Ticket>", tscSignatureInvalid},
        {signedTicket("<ValidUntil>" + dateText(-1) + "</ValidUntil>"), tscIsExpired},
        {"<Other/>", tscError},
        {signedTicket().substr(0, 80), tscError},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(t.Load(c.text)) << c.text;
        // The state describes the latest attempt, while source and links still belong to the last
        // ticket that was accepted.
        EXPECT_EQ(t.State(), c.state) << c.text;
        EXPECT_EQ(t.Source(), good);
        EXPECT_EQ(t.Links("LinkMenu")->At(1)->Description(), "Shop");
    }
    // An expired ticket with a wrong signature counts as expired.
    std::string expired = signedTicket("<ValidUntil>" + dateText(-1) + "</ValidUntil>" + kMenu);
    expired.replace(expired.find("Shop"), 4, "Shoq");
    EXPECT_FALSE(t.Load(expired));
    EXPECT_EQ(t.State(), tscIsExpired);
    // Empty text and a missing file leave the state as it was.
    EXPECT_FALSE(t.Load(""));
    EXPECT_FALSE(t.Load((dir / "missing.xml").string()));
    EXPECT_EQ(t.State(), tscIsExpired);

    // Without the pinned key no portal ticket is accepted.
    setSetting("SignatureKey", "");
    // This text was accepted at the start of the test, so the key setting is looked up again for
    // each load rather than kept in the Ticket.
    EXPECT_FALSE(t.Load(good));
    EXPECT_EQ(t.State(), tscSignatureInvalid);
}

TEST_F(TicketTest, LaterCollectionWithTheSameIdWins)
{
    Ticket t;
    ASSERT_TRUE(t.Load(signedTicket("<Links ID=\"M\"><Description>1</Description></Links>"
                                    "<Links ID=\"M\"><Description>2</Description></Links>")));
    // Lookup by ID gives the last collection read, not the first and not a merged one.
    EXPECT_EQ(t.Links("M")->Description(), "2");
}

TEST_F(TicketTest, QueriesThePortal)
{
    // Built with the key directly and not with signedTicket(), because an XML declaration may not
    // stand inside the Response element.
    const std::string fresh = key->ticket("", kMenu);
    qvx::HeadlessMessages().answer(IDNO);  // no endless retries should the query fail
    LocalServer server([&](const SeenRequest&) { return Answer{200, "<Response><State>ok</State>" + fresh + "</Response>"}; });
    setSetting("PortalURL", server.url("/ticket?site=[velkaticket:SignInName]"));
    SetSignInPrompt([](SignInEntry& e, const std::string&) {
        e.name = "anna@example.de";
        e.password = "pw";
        return true;
    });
    Ticket t;
    // The built-in ticket's only link asks the portal for the ticket.
    EXPECT_TRUE(t.Links("LinkMenu")->At(1)->URL().Navigate());
    EXPECT_EQ(t.State(), tscSuccess);
    EXPECT_EQ(t.Links("LinkMenu")->At(1)->Description(), "Shop");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/ticket?site=anna%40example.de");
}

TEST_F(TicketTest, FollowsRedirectsUpToTheLimit)
{
    // Five redirects are the most that are followed. With 5, the requests n=0 to n=5 end at the
    // menu; with 6, the sixth answer is one more redirect and the query gives up. Both cases
    // therefore make 6 requests.
    for (const int redirects : {5, 6}) {
        qvx::HeadlessMessages().reset();
        // The handler needs the server's address, which is not known until the server is
        // constructed; the pointer is set before the first request can arrive.
        LocalServer* self = nullptr;
        PortalKey& k = *key;
        LocalServer server([&](const SeenRequest& r) {
            const int n = std::stoi(r.target.substr(r.target.find('=') + 1));
            if (n < redirects)
                return Answer{200, k.ticket(" redirect=\"" + self->url("/t?n=" + std::to_string(n + 1)) + "\"", "")};
            return Answer{200, k.ticket("", kMenu)};
        });
        self = &server;
        Ticket t;
        t.URL().SetData(server.url("/t?n=0"));
        const bool ok = t.Query();
        EXPECT_EQ(ok, redirects == 5) << redirects;
        EXPECT_EQ(server.requests().size(), 6u);
        if (ok) continue;
        EXPECT_EQ(t.State(), tscRedirectFailed);
        EXPECT_TRUE(t.IsDefault());
        EXPECT_EQ(shownTexts(), std::vector<std::string>{"Der Server antwortet nicht."});
    }
}

TEST_F(TicketTest, QueryFailuresAndTheirMessages)
{
    std::string answer;
    // The handler reads answer by reference on the server's thread, so each case sets it before
    // its query starts.
    LocalServer server([&](const SeenRequest&) { return Answer{200, answer}; });
    struct Case {
        std::string body;
        int state;
        const char* message;
    };
    const Case cases[] = {
        {"<Response><State>missingTicket</State></Response>", tscMissingTicket,
         "Die Informationen über Ihre Portal-Dienste wurden nicht gefunden."},
        {signedTicket("<ValidUntil>" + dateText(-2) + "</ValidUntil>"), tscIsExpired,
         "Die Informationen über Ihre Portal-Dienste sind nicht mehr aktuell."},
        {"<Ticket>" + std::string(kMenu) + "</Ticket>", tscSignatureInvalid,
         "Die Informationen über Ihre Portal-Dienste sind nicht gültig."},
        {"<Response><State>deactivatedService</State></Response>", tscURLResponseError, "Der Dienst ist deaktiviert !"},
        {"kein XML", tscError, "Ein unbekannter Fehler [1] ist aufgetreten. Wollen Sie es erneut versuchen?"},
    };
    for (const auto& c : cases) {
        qvx::HeadlessMessages().reset();
        // Only the case with text that is no XML asks a question; in the others this answer stays
        // unused until the next reset().
        qvx::HeadlessMessages().answer(IDNO);  // the unknown error offers a retry
        answer = c.body;
        Ticket t;
        t.URL().SetData(server.url("/t"));
        t.URL().SetDialogCaption("Portal");
        EXPECT_FALSE(t.Query()) << c.body;
        EXPECT_EQ(t.State(), c.state) << c.body;
        EXPECT_TRUE(t.IsDefault());
        const auto shown = qvx::HeadlessMessages().shown();
        ASSERT_EQ(shown.size(), 1u) << c.body;
        EXPECT_EQ(shown[0].plain, c.message);
        EXPECT_EQ(shown[0].caption, "Portal");
        // The same failure with error handling disabled adds no box, so the count stays at 1.
        EXPECT_FALSE(t.Query(tocDisableErrorHandling));
        EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    }

    // An unreachable portal without error handling: false and no message.
    qvx::HeadlessMessages().reset();
    std::string closed;
    {
        LocalServer gone([](const SeenRequest&) { return Answer{}; });
        closed = gone.url("/t");
    }
    Ticket t;
    t.URL().SetData(closed);
    EXPECT_FALSE(t.Query(tocDisableErrorHandling));
    EXPECT_EQ(t.State(), tscURLResponseError);  // the transport error is the answer's state
    EXPECT_EQ(t.URL().ResponseOf().State().Code(), rscWinINetError);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

// ---------------------------------------------------------------- sign-in

TEST_F(TicketTest, SignInOnceForAllLinksOfATicket)
{
    LocalServer server([](const SeenRequest&) { return Answer{200, "<Response><State>ok</State></Response>"}; });
    // The & between the parameters is written as &amp; because the address stands inside XML; the
    // recorded target has the plain character again.
    const std::string links = "<Links ID=\"L\"><Link><URL>" + server.url("/a?u=[velkaticket:SignInName]&amp;p=[velkaticket:Password]") +
                              "</URL></Link><Link><URL>" + server.url("/b?p=[velkaticket:Password]") + "</URL></Link></Links>";
    Ticket t;
    ASSERT_TRUE(t.Load(signedTicket(links)));
    int prompts = 0;
    SetSignInPrompt([&](SignInEntry& e, const std::string& caption) {
        ++prompts;
        EXPECT_EQ(caption, kDefaultDialogCaption);
        e.name = "anna@example.de";
        e.password = "g e";
        e.savePassword = true;
        return true;
    });
    Url& first = t.Links("L")->At(1)->URL();
    Url& second = t.Links("L")->At(2)->URL();
    EXPECT_TRUE(first.Send());
    EXPECT_TRUE(second.Send());
    // The second link finds the password through the ticket's URL, so one prompt serves both
    // requests.
    EXPECT_EQ(prompts, 1);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/a?u=anna%40example.de&p=g+e");
    EXPECT_EQ(seen[1].target, "/b?p=g+e");
    // The link keeps no value of its own; the ticket's URL holds them.
    EXPECT_EQ(first.TemplatesOf().Find(kPasswordTemplate)->value, "");
    EXPECT_EQ(t.URL().TemplateValue(kPasswordTemplate, false), "g e");

    // The name is remembered in the settings, the password never written.
    const RememberedSignIn r = ReadRememberedSignIn();
    EXPECT_EQ(r.name, "anna@example.de");
    EXPECT_TRUE(r.savePassword);
    std::ifstream in(dir / "settings.ini");
    const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(settings.find("anna@example.de"), std::string::npos);
    // The file is searched for the password as typed, although savePassword was set: that choice
    // keeps it in memory only.
    EXPECT_EQ(settings.find("g e"), std::string::npos);
}

TEST_F(TicketTest, RejectedSignInAsksAgainAndCancelStops)
{
    int calls = 0;
    LocalServer server([&](const SeenRequest&) {
        // Just the first request is rejected, so the repeated one, with the second password, ends
        // the exchange.
        return Answer{200, ++calls == 1 ? "<Response><State>invalidPassword</State></Response>"
                                        : "<Response><State>ok</State></Response>"};
    });
    Url url;
    url.SetData(server.url("/x?p=[velkaticket:Password]"));
    std::vector<std::string> prefilled;
    SetSignInPrompt([&](SignInEntry& e, const std::string&) {
        // The password is noted before it is overwritten, as the test is about what the prompt was
        // given. The second time that is the rejected "falsch", so the user can correct it.
        prefilled.push_back(e.password);
        e.name = "anna";
        e.password = prefilled.size() == 1 ? "falsch" : "richtig";
        return true;
    });
    EXPECT_TRUE(url.Send());
    EXPECT_EQ(prefilled, (std::vector<std::string>{"", "falsch"}));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Das Kennwort ist nicht korrekt!"});
    EXPECT_EQ(server.requests().back().target, "/x?p=richtig");

    // A sink that hides the dialog lets the request go with what it has.
    Url other;
    other.SetData(server.url("/y?u=[velkaticket:SignInName]"));
    other.EvSignInDialog = [](bool& hide) { hide = true; };
    EXPECT_TRUE(other.Send());
    // The template is filled with nothing, but its parameter stays in the address.
    EXPECT_EQ(server.requests().back().target, "/y?u=");

    // Cancel: nothing is sent, the state says so, no message.
    qvx::HeadlessMessages().reset();
    Url cancelled;
    cancelled.SetData(server.url("/z?u=[velkaticket:SignInName]"));
    SetSignInPrompt([](SignInEntry&, const std::string&) { return false; });
    // The same server has answered the requests above, so the count is compared with the one
    // before and not with zero.
    const auto before = server.requests().size();
    EXPECT_FALSE(cancelled.Send());
    EXPECT_EQ(cancelled.ResponseOf().State().Code(), rscSignInDialogCanceled);
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty());
}

TEST_F(TicketTest, SignInDialogFillsTheTemplates)
{
    LocalServer server([](const SeenRequest&) { return Answer{200, "<Response><State>ok</State></Response>"}; });
    // Only the name is remembered, which lets the dialog show it prefilled while the password
    // still has to be entered.
    WriteRememberedSignIn("anna@example.de", "", false);
    Url url;
    url.SetData(server.url("/s?u=[velkaticket:SignInName]&p=[velkaticket:Password]"));
    url.SetDialogCaption("Webshop");
    std::string shownName, shownCaption, shownPrompt;
    // The script has to be registered before Send(), which opens the dialog and does not return
    // until it is closed.
    qvx::ScriptDialog("SignIn", [&](qvx::DlgDriver& d) {
        shownName = d.text(ids::Ticket::itSignInName);
        shownCaption = d.caption();
        shownPrompt = d.text(ids::Ticket::itSignInPrompt);
        EXPECT_TRUE(d.enter(ids::Ticket::itPassword, "kennwort"));
        EXPECT_TRUE(d.setCheck(ids::Ticket::itSavePassword, 1));
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_TRUE(url.Send());
    EXPECT_EQ(shownName, "anna@example.de");
    EXPECT_EQ(shownCaption, "Webshop");
    EXPECT_EQ(shownPrompt, "Geben Sie bitte Ihre E-Mail-Adresse und Ihr Kennwort ein.");
    EXPECT_EQ(server.requests().back().target, "/s?u=anna%40example.de&p=kennwort");
    // The password can be read back because the script ticked the save box.
    EXPECT_EQ(ReadRememberedSignIn().password, "kennwort");

    // Without anybody to answer it the dialog is cancelled: nothing is sent.
    Url other;
    other.SetData(server.url("/t?u=[velkaticket:SignInName]"));
    // Clears the record of the scripted run above, so that the single run counted below is the
    // unanswered one.
    qvx::ClearHeadlessDialogRuns();
    EXPECT_FALSE(other.Send());
    EXPECT_EQ(other.ResponseOf().State().Code(), rscSignInDialogCanceled);
    ASSERT_EQ(qvx::HeadlessDialogRuns().size(), 1u);
    EXPECT_TRUE(qvx::HeadlessDialogRuns()[0].leftOpen);
    EXPECT_EQ(server.requests().size(), 1u);
}

// The shops of a ticket for the modules: the links of "CatalogUpload", the
// capacity from the link's address, and a catalogue sent as Windows-1252 XML
// whose answer state comes back; without such links there is no shop.
TEST_F(TicketTest, TheTicketsShopsTakeACatalogue)
{
    // Captured by reference, so changing it between the calls changes the server's next answer.
    std::string state = "ok";
    LocalServer server([&](const SeenRequest&) { return Answer{200, "<Response><State>" + state + "</State></Response>"}; });
    Ticket t;
    // Made before the ticket is loaded: it works on t itself, so the shops appear after Load()
    // without a new object.
    TicketServices services(t);
    ktutils::ShopAnswer answer;
    EXPECT_TRUE(services.shops().empty());
    // With no shop to number 1 the call fails before sending anything, which is why the server
    // sees just 2 requests in the end.
    EXPECT_FALSE(services.sendCatalog("<Request/>", 1, answer));
    const std::string links = "<Links ID=\"CatalogUpload\"><Link><Description>Laden</Description><URL>" +
                              server.url("/k?ShopItemCount=25") + "</URL></Link><Link><Description>Zweiter</Description>"
                              "<URL>" + server.url("/z") + "</URL></Link></Links>";
    ASSERT_TRUE(t.Load(signedTicket(links)));
    EXPECT_EQ(services.shops(), (std::vector<std::string>{"Laden", "Zweiter"}));
    EXPECT_EQ(services.shopItemCount(1), "25");
    // Without a ShopItemCount parameter in the link's address the capacity is reported as
    // unlimited.
    EXPECT_EQ(services.shopItemCount(2), "unbegrenzt");
    ASSERT_TRUE(services.sendCatalog("<Request>gro\xC3\x9F</Request>", 1, answer));
    EXPECT_EQ(answer.code, rscSuccess);
    state = "invalidCatalogData";
    // True means that the shop answered; whether it took the catalogue is told by the code and the
    // text. The keyword is not a known one, so the code is rscUnknown and the text keeps it.
    ASSERT_TRUE(services.sendCatalog("<Request/>", 2, answer));
    EXPECT_EQ(answer.code, rscUnknown);
    EXPECT_EQ(answer.text, "invalidCatalogData");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/k?ShopItemCount=25");
    // The ß arrives as the single byte DF instead of the two bytes C3 9F that were passed in.
    EXPECT_EQ(requests[0].body, "<Request>gro\xDF</Request>");
    EXPECT_NE(requests[0].head.find("Content-Type: text/xml"), std::string::npos);
}
