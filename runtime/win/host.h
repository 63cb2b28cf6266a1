#pragma once
// The host program's side of the main window. The modules ask the host
// questions by window messages sent to the top-level main window (company
// file, participant, folders, product variant, module table ...). A host is
// an object behind the IHost interface; SetWindowHost makes a window answer
// those messages from it. HeadlessHost is the configurable host of tests and
// of programs without a screen; the Qt host implements the same interface.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

// Messages the host answers on its main window.
enum : UINT {
    HM_COMPANY_FILE = 1366,      // 0, buffer (260): full path of the open company file
    HM_COMPANY_NAME = 1368,      // 0, buffer (260): name of the open company
    HM_PARTICIPANT_NAME = 1370,  // 0, buffer (260): logged-in participant
    HM_DATA_FOLDER = 1375,       // 0, buffer (260)
    HM_APP_FOLDER = 1376,        // 0, buffer (260)
    HM_TEMP_FOLDER = 1377,       // 0, buffer (260)
    HM_PRINT_FLAGS = 1378,       // 0, DWORD*: print flags
    HM_VARIANT_CODE = 1380,      // buffer size (20..200), buffer
    HM_INSTALL_DATE = 1389,      // 9, buffer: up to 8 characters, empty when unknown
    HM_MODULE_TABLE = 1395,      // -1 or module number, 0 -> block or null
    HM_FREE_MODULE_TABLE = 1396, // 0, block
    HM_MODULE_INSTALLED = 1397,  // 0, module short name
    HM_START_MODULE = 1398,      // 0, letter of the start module
    HM_PRODUCT_NAME = 1400,      // 0, buffer (260)
    HM_APP_TITLE = 1404,         // 0, buffer (260)
    HM_COMPANY_FORMS = 1425,     // optional name buffer (260), path buffer (260)
    HM_GLOBAL_FORMS = 1426,      // 0, path buffer (260)
    HM_DB_PASSWORD = 1428,       // 0, 0: ask for and set the database password
    HM_PHONE_EVENT = 1429,       // 0, event of the telephone line
    HM_FIRST_START_DONE = 1446,  // 0, 0
    HM_CLOSE_ALL = 1450,         // 0, 0 -> nonzero when all modules were closed
};

// Size of the text buffers that the messages above fill (the paths' maximum).
inline constexpr std::size_t HOST_TEXT_BUFFER = 260;

// Layout of the module-table blocks (message 1395).
namespace hostblock {
inline constexpr std::size_t DISPLAY_NAME = 10;   // display name of one module
inline constexpr std::size_t RIGHT_NAMES = 75;    // right names, 33 bytes each
inline constexpr std::size_t RIGHT_NAME_SIZE = 33;
inline constexpr std::size_t RIGHT_COUNT = 16;
inline constexpr std::size_t MODULE_SIZE = RIGHT_NAMES + RIGHT_COUNT * RIGHT_NAME_SIZE;  // 603
inline constexpr std::size_t COUNT = 603;         // u16 module count (table block)
inline constexpr std::size_t ENTRIES = 605;       // first entry (table block)
inline constexpr std::size_t ENTRY_SIZE = 217;
inline constexpr std::size_t ENTRY_NAME_SIZE = 75;
inline constexpr std::size_t ENTRY_KIND = 75;     // u16 after the name
}  // namespace hostblock

// One module of the host's application: the kinds 2 and 6 carry rights.
struct HostModule {
    std::string name;         // short name, as in module-and-command strings
    std::uint16_t kind = 0;
    std::string displayName;
    std::vector<std::string> rightNames;  // bit j of the rights word = name j
    bool carriesRights() const { return kind == 2 || kind == 6; }
};

class IHost {
public:
    virtual ~IHost() = default;

    virtual std::string companyFile() = 0;
    virtual std::string companyName() = 0;
    virtual std::string participantName() = 0;
    virtual std::string dataFolder() = 0;
    virtual std::string appFolder() = 0;
    virtual std::string tempFolder() = 0;
    virtual DWORD printFlags() = 0;
    virtual std::string variantCode() = 0;
    virtual std::string installDate() = 0;
    virtual std::string productName() = 0;
    virtual std::string appTitle() = 0;
    virtual std::string companyFormLibrary() = 0;  // empty: none
    virtual std::string globalFormLibrary() = 0;   // empty: none

    // The application's own rights (module number 0, "(Allgemein)") and its
    // modules in the host's order.
    virtual HostModule application() = 0;
    virtual std::vector<HostModule> modules() = 0;
    virtual bool isModuleInstalled(std::string_view shortName) = 0;

    virtual void openStartModule(char letter) = 0;
    virtual void askDatabasePassword() = 0;
    virtual void phoneEvent(LPARAM event) = 0;
    virtual void firstStartComplete() = 0;
    virtual bool closeAllModules() = 0;

    // Beyond the message table, for the run time itself: the application
    // definition library (names of the global values by id) and the key of
    // the open company for its settings (its unique id, else its short name;
    // empty when none is open).
    virtual HINSTANCE applicationInstance() = 0;
    virtual std::string companyKey() = 0;

    // Told by the run time when a module logs a participant in or out
    // (number 0: nobody) and opens or closes a company (empty path: none),
    // so that the answers above (1366, 1368, 1370, companyKey) and the
    // settings of the participant and company follow what the modules set.
    virtual void participantChanged(long number, const std::string& name) = 0;
    virtual void companyChanged(const std::string& path, const std::string& name, const std::string& uuid) = 0;
};

// Makes hwnd answer the host messages from host (not owned; it must outlive
// the window or be removed with SetWindowHost(hwnd, nullptr)). Other
// messages go to the handler installed before.
BOOL SetWindowHost(HWND hwnd, IHost* host);
// The host of the window or of its nearest ancestor that has one (the host
// program gives each application window a host of its own, answering with
// that application's definition), or null.
IHost* GetWindowHost(HWND hwnd);

// Answers one host message from host; 0 for a message that is not the host's.
// Texts are copied as UTF-8, cut at a character boundary to fit the buffer.
LRESULT HostAnswer(IHost& host, UINT msg, WPARAM wParam, LPARAM lParam);

// Builds the block of message 1395 (module number or -1), or an empty
// vector when the number names no module with rights.
std::vector<std::uint8_t> HostModuleBlock(IHost& host, int number);

// A host whose answers are plain fields; it also counts the notifications.
// A participant or company the run time reports replaces the fields.
class HeadlessHost : public IHost {
public:
    std::string company_file, company_name, participant, data_folder, app_folder, temp_folder;
    DWORD print_flags = 0;
    std::string variant_code = "1";
    std::string install_date;
    std::string product_name, app_title = "Kontora";
    std::string company_forms, global_forms;
    HostModule app;
    std::vector<HostModule> module_table;
    std::vector<std::string> installed;  // short names of the installed applications
    HINSTANCE app_instance = nullptr;
    std::string company_key;
    bool close_all_result = true;

    // What the host was told.
    std::vector<char> start_modules;
    int password_requests = 0;
    std::vector<LPARAM> phone_events;
    int first_start_done = 0;

    std::string companyFile() override { return company_file; }
    std::string companyName() override { return company_name; }
    std::string participantName() override { return participant; }
    std::string dataFolder() override { return data_folder; }
    std::string appFolder() override { return app_folder; }
    std::string tempFolder() override { return temp_folder; }
    DWORD printFlags() override { return print_flags; }
    std::string variantCode() override { return variant_code; }
    std::string installDate() override { return install_date; }
    std::string productName() override { return product_name; }
    std::string appTitle() override { return app_title; }
    std::string companyFormLibrary() override { return company_forms; }
    std::string globalFormLibrary() override { return global_forms; }
    HostModule application() override { return app; }
    std::vector<HostModule> modules() override { return module_table; }
    bool isModuleInstalled(std::string_view shortName) override;
    void openStartModule(char letter) override { start_modules.push_back(letter); }
    void askDatabasePassword() override { ++password_requests; }
    void phoneEvent(LPARAM event) override { phone_events.push_back(event); }
    void firstStartComplete() override { ++first_start_done; }
    bool closeAllModules() override { return close_all_result; }
    HINSTANCE applicationInstance() override { return app_instance; }
    std::string companyKey() override { return company_key; }
    void participantChanged(long number, const std::string& name) override;
    void companyChanged(const std::string& path, const std::string& name, const std::string& uuid) override;
};
