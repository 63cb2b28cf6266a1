// The window of the executed payments beside the statement reconciliation.
#include "ZahlungDialog/executed_window.h"

#include "KtUtils/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungDialog/module_instance.h"
#include "ZahlungLib/execution.h"
#include "ZahlungLib/reconciliation.h"
#include "controls/treeview.h"
#include "host/window_services.h"
#include "ids/ZahlungDialog.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;

namespace {

// A tree item's data: the entry's position in the list plus one (0 for a
// text line).
LPARAM gezahltDaten(std::size_t index) { return static_cast<LPARAM>(index + 1); }

}  // namespace

GezahltFenster::GezahltFenster(HWND mainWindow, Uebernahme uebernahme)
    : mainWindow_(mainWindow), uebernahme_(std::move(uebernahme))
{
    // The end of the range starts as today; fuellen may move it later as long as bisGewaehlt_ is
    // false.
    GetCurDate(&bis_);
}

GezahltFenster::~GezahltFenster() { schliessen(); }

void GezahltFenster::setHausbank(LONG houseBank)
{
    hausbank_ = houseBank;
    tagKDATE von{};
    // The date is read into a local first, so von_ keeps its former value when no stored date is
    // found. The tree is not refreshed here; that takes a call of neuAufbauen.
    if (zahlung::AuszuegeAbLesen(mainWindow_, houseBank, &von)) von_ = von;
}

void GezahltFenster::toggle()
{
    if (sichtbar()) {
        ausblenden();
        return;
    }
    // While m_hWnd is still set from an earlier showing, Open and fuellen are skipped and the tree
    // appears as it was left.
    if (!m_hWnd) {
        if (!Open(mainWindow_, Instance(), "Gezahlt")) return;
        fuellen();
    }
    sichtbar_ = true;
    SetModelessDialog(mainWindow_, m_hWnd);
}

void GezahltFenster::ausblenden()
{
    // Both tests let schliessen call this for a window that is hidden already or was not opened.
    if (!m_hWnd || !sichtbar_) return;
    sichtbar_ = false;
    RemoveModelessDialog(mainWindow_, m_hWnd);
}

void GezahltFenster::schliessen()
{
    // Hiding comes first because it needs m_hWnd and does nothing once the handle is gone.
    ausblenden();
    Close();
}

void GezahltFenster::neuAufbauen()
{
    if (m_hWnd) fuellen();
}

const zahlung::Ausgefuehrt* GezahltFenster::eintrag(HTREEITEM item) const
{
    // The item data is the position plus one: 3 means eintraege_[2], while 0, from a text line or
    // a missing item, gives null. The pointer leads into eintraege_ and must not be used after
    // fuellen has replaced the list.
    const LPARAM data = m_hWnd && item ? TreeViewGetItemData(DlgGetItem(m_hWnd, kBaum), item) : 0;
    return data > 0 && static_cast<std::size_t>(data) <= eintraege_.size()
               ? &eintraege_[static_cast<std::size_t>(data - 1)]
               : nullptr;
}

// The tables read into the tree: runs at the top, their payments below them
// with the text lines; only the runs in the range.
void GezahltFenster::fuellen()
{
    const zahlung::Ausgefuehrt* gewaehlt = eintrag(TreeViewGetCurSel(baum()));
    // The selection is remembered by value, because the list and the tree items are replaced
    // below. A run is known by its lauf, a payment by its index; the flag keeps run 5 apart from
    // payment 5.
    const auto schluessel = gewaehlt ? std::make_pair(gewaehlt->sammler, gewaehlt->sammler ? gewaehlt->lauf : gewaehlt->index)
                                     : std::make_pair(false, LONG{-1});
    const LONG check = nurOffene_ ? 1 : 0;
    SetItemValue(kNurOffene, QVT_LONG, &check);
    SetItemValue(kVon, QVT_DATE, &von_);
    ktzvk::HausbankDaten bank;
    ktzvk::HausbankLesen(mainWindow_, hausbank_, &bank);
    SetItemValue(kBank, QVT_TEXT, bank.kurzbez.c_str());

    eintraege_ = zahlung::AusgefuehrteZahlungen(mainWindow_, hausbank_, nurOffene_);
    // Until the user sets an end, the range reaches the latest processing
    // date asked for: a payment executed today for tomorrow is shown.
    if (!bisGewaehlt_)
        for (const zahlung::Ausgefuehrt& e : eintraege_)
            if (!zahlung::DatumLeer(e.datum) && DateToJulian(&e.datum) > DateToJulian(&bis_)) bis_ = e.datum;
    SetItemValue(kBis, QVT_DATE, &bis_);
    HWND tree = baum();
    TreeViewClear(tree);
    HTREEITEM sammler = nullptr, auswahl = nullptr;
    // sammler, sammlerLauf and sammlerDrin carry the last run seen over to the payments after it,
    // so the list has to name a run before its payments.
    LONG sammlerLauf = -1;
    bool sammlerDrin = false;
    for (std::size_t i = 0; i < eintraege_.size(); ++i) {
        const zahlung::Ausgefuehrt& e = eintraege_[i];
        HTREEITEM item = nullptr;
        if (e.sammler) {
            sammlerLauf = e.lauf;
            sammlerDrin = zahlung::ImZeitraum(e, von_, bis_);
            sammler = sammlerDrin ? TreeViewInsertItem(tree, TVI_LAST, nullptr, e.text.c_str(), gezahltDaten(i)) : nullptr;
            item = sammler;
        } else {
            const bool unterSammler = e.lauf == sammlerLauf && sammlerLauf >= 0;
            // A payment below a run follows the run, whatever its own date: with run 7 outside the
            // range, the payments of run 7 are skipped too. A payment without a run is judged by
            // its own date.
            if (unterSammler ? !sammlerDrin : !zahlung::ImZeitraum(e, von_, bis_)) continue;
            item = TreeViewInsertItem(tree, TVI_LAST, unterSammler ? sammler : nullptr, e.text.c_str(), gezahltDaten(i));
            for (const std::string& text : e.details) TreeViewInsertItem(tree, TVI_LAST, item, text.c_str(), 0);
        }
        if (item && e.sammler == schluessel.first && (e.sammler ? e.lauf : e.index) == schluessel.second)
            auswahl = item;
    }
    // With data 0, eintrag returns null for this line, so it can be neither deleted nor taken
    // over.
    if (!TreeViewGetItemCount(tree)) TreeViewInsertItem(tree, TVI_LAST, nullptr, Text(d::sKeineEintraege).c_str(), 0);
    if (auswahl) TreeViewSetCurSel(tree, auswahl);
}

void GezahltFenster::setZeitraum(const tagKDATE& von, const tagKDATE& bis)
{
    const auto tag = [](const tagKDATE& d) { return DateToJulian(&d); };
    // Compared before von_ and bis_ are overwritten. With 1 to 31 March shown, 5 to 20 March is
    // narrower and needs deletions only; 5 March to 2 April is not, because the tree has no items
    // for the added days.
    const bool enger = tag(von) >= tag(von_) && tag(bis) <= tag(bis_);
    von_ = von;
    bis_ = bis;
    zahlung::AuszuegeAbSpeichern(mainWindow_, hausbank_, von_);
    if (!m_hWnd) return;
    if (!enger) {
        fuellen();
        return;
    }
    HWND tree = baum();
    for (HTREEITEM item = TreeViewGetFirstItem(tree); item;) {
        // The next top-level item is looked up before the current one may be deleted. The inner
        // loop passes over items with a parent, since the range is applied to whole runs and
        // single payments.
        HTREEITEM next = item;
        while ((next = TreeViewGetNextItem(tree, next)) && TreeViewGetParentItem(tree, next)) {
        }
        const zahlung::Ausgefuehrt* e = eintrag(item);
        if (e && !zahlung::ImZeitraum(*e, von_, bis_)) TreeViewDeleteItem(tree, item);
        item = next;
    }
}

void GezahltFenster::loeschen()
{
    HWND tree = baum();
    const HTREEITEM item = TreeViewGetCurSel(tree);
    const zahlung::Ausgefuehrt* e = eintrag(item);
    if (!e || (e->sammler && !zahlung::DarfAusfuehren(mainWindow_, zahlung::LaufArt(*e), true)) ||
        Message(mainWindow_, ktutils::kYesNoBox, Text(d::sGezahltLoeschen)) != IDYES)
        return;
    // Only a run leaves the tables; a single payment leaves the tree.
    if (e->sammler && !zahlung::LaufLoeschen(mainWindow_, *e)) {
        Message(mainWindow_, ktutils::kInfoBox, Text(d::sGezahltNichtGeloescht));
        return;
    }
    // eintraege_ keeps the entry, because erasing it would shift the positions stored in the items
    // after it.
    TreeViewDeleteItem(tree, item);
}

void GezahltFenster::uebernehmen()
{
    const zahlung::Ausgefuehrt* e = eintrag(TreeViewGetCurSel(baum()));
    // The marks of the entries follow the taking over.
    if (e && uebernahme_(*e)) fuellen();
}

int GezahltFenster::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case kNurOffene: {
        LONG check = 0;
        GetItemValue(kNurOffene, QVT_LONG, &check);
        nurOffene_ = check != 0;
        fuellen();
        return 1;
    }
    case kLoeschen: loeschen(); return 1;
    case kUebernehmen: uebernehmen(); return 1;
    case IDCANCEL: ausblenden(); return 1;
    default: return 0;
    }
}

int GezahltFenster::OnExit(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != kVon && p->nItemID != kBis) return 0;
    tagKDATE von = von_, bis = bis_;
    GetItemValue(kVon, QVT_DATE, &von);
    GetItemValue(kBis, QVT_DATE, &bis);
    // This has to come before setZeitraum, which overwrites bis_ and would hide the difference.
    // Nothing resets the flag, so from then on fuellen no longer moves the end.
    if (DateCmp(&bis, &bis_) != 0) bisGewaehlt_ = true;
    if (DateCmp(&von, &von_) != 0 || DateCmp(&bis, &bis_) != 0) setZeitraum(von, bis);
    return 0;
}

int GezahltFenster::OnCancel(tagDLGEVENTPARAMS*)
{
    ausblenden();
    return 1;
}

}  // namespace zvkdlg
