#!/usr/bin/env bash
# Walks the first use of the suite as a new user does, on a real X server:
# starts build/bin/wuxmain on a fresh data folder under Xvfb with a window
# manager, answers the first-start wizard, creates a company from a shipped
# chart of accounts, a customer and a supplier, keys an invoice and its
# payment with 2 % discount in the posting mask and opens the open items,
# all with xdotool keystrokes and clicks. Then it walks the applications a
# first user meets next: the payments (the supplier's IBAN in the person
# dialog, a supplier invoice, the house bank, a payment proposal executed
# into a bank file, the bank's MT940 statement read and reconciled), the
# cash book (a register, a voucher type, three cash lines posted, the cash
# report printed), the fixed assets (an asset through the new-asset wizard,
# the depreciation run, the schedule), the DATEV export and order
# processing (its document window, a new offer for the customer with a
# service created from its row, derived into an order, a delivery note and
# an invoice, the invoice printed finally into a PDF file), purchasing (a
# purchase order for the supplier with that service under his order
# number, a goods receipt taken from it and printed finally into a PDF
# file, the goods receipt journal printed) and the executive overview (the
# open items as chart and as list). Every step
# leaves a numbered screenshot; a step that fails is noted with its picture
# and the walk goes on with the next step or application.
#
#   scripts/try-as-user.sh [SKR03|SKR04|RLG|KMU] [FOLDER]
#
# The pictures, the logs and the data folder go to FOLDER (default: a new
# folder under /tmp), which the script names at the end. It installs Xvfb,
# xdotool, openbox and ImageMagick when they are missing (apt-get, through
# sudo when not root). Exit status 1 when a step failed.
#
# Windows are found by their titles; fields and buttons by their places in
# the windows as the dialogs lay them out (measured from the right and
# bottom edge for a wizard's buttons). Whether a button is enabled is read
# from the picture: enabled captions are black, disabled ones grey. The
# files the walk writes (bank file, statement, PDF prints, DATEV export)
# land in FOLDER too.
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WUXMAIN=${WUXMAIN:-$ROOT/build/bin/wuxmain}
CHART=${1:-SKR03}
OUT=${2:-$(mktemp -d /tmp/kontora-als-benutzer.XXXXXX)}
STEP_TIMEOUT=${STEP_TIMEOUT:-15}
PASSWORD=geheim123

# Country (its first letters in the country list), the line of the chart
# in the wizard's list, the tax number, the invoice's gross amount, the
# payment less 2 % discount and the discount at the country's standard
# rate, the revenue account at that rate and the bank account. COUNTRY_KEYS
# are the keys that pick the country in the list (xdotool cannot type an
# umlaut on every keyboard map, so it is given as its key name); TAXCELLS
# the cells Tab passes from the invoice's amount to its contra account (the
# Swiss mask passes one cell fewer).
case $CHART in
  SKR03) COUNTRY=Deutschland; COUNTRY_KEYS=""; TAXCELLS=2; CHART_LINE=0; TAX_NUMBER=27/123/45678; GROSS=119,00; PAID=116,62; DISCOUNT=2,38
         REVENUE=S840000; BANK=S120000 ;;
  SKR04) COUNTRY=Deutschland; COUNTRY_KEYS=""; TAXCELLS=2; CHART_LINE=1; TAX_NUMBER=27/123/45678; GROSS=119,00; PAID=116,62; DISCOUNT=2,38
         REVENUE=S440000; BANK=S180000 ;;
  RLG)   COUNTRY=Österreich; COUNTRY_KEYS="Odiaeresis s t"; TAXCELLS=2; CHART_LINE=0; TAX_NUMBER=""; GROSS=120,00; PAID=117,60; DISCOUNT=2,40
         REVENUE=S400000; BANK=S280000 ;;
  KMU)   COUNTRY=Schweiz; COUNTRY_KEYS="S c h"; TAXCELLS=1; CHART_LINE=0; TAX_NUMBER=""; GROSS=108,10; PAID=105,94; DISCOUNT=2,16
         REVENUE=S320000; BANK=S102000 ;;
  *) echo "Aufruf: $0 [SKR03|SKR04|RLG|KMU] [ORDNER]" >&2; exit 2 ;;
esac

# The applications after the ledger. The supplier's invoice: its gross
# amount and contra account (purchases at the standard rate). The
# supplier's bank as typed in the person dialog (SUPPLIER_CODE the bank
# code the country still asks beside an IBAN); the house bank with IBAN
# and BIC (BANK_CODE its bank code where the country has one beside the
# IBAN, BANK_CODE_LEN the length of the bank code inside the IBAN), its
# ledger and money-transit accounts where they are not the ones proposed,
# the bank file agreed with it (FILE_ROW its line in the house bank's list
# of payment types) and the statement's currency. The cash book's cash
# and office supplies accounts as the chart numbers them; the asset's
# contra account as typed, its cost and group. DATEV=1 where the DATEV
# export is offered (Germany).
YEAR=$(date +%Y)
STATEMENT=$OUT/kontoauszug.sta
DATEV_FOLDER=$OUT/datev
case $CHART in
  SKR03) PURCHASE=S340000; PURCHASE_GROSS=1190,00; SUPPLIER_CODE=""; SUPPLIER_IBAN=DE89370400440532013000; SUPPLIER_BANK="Commerzbank Köln"
         BANK_CODE=""; BANK_CODE_LEN=8; BANK_IBAN=DE98700500001234567890; BANK_BIC=BYLADEMMXXX
         BANK_LEDGER=""; BANK_TRANSIT=""; FILE_TYPE=ASCII; FILE_ROW=5; CURRENCY=EUR
         CASH=1000; OFFICE=4930; ASSET_BANK=S1200; ASSET_COST=1500; ASSET_GROUP=3; DATEV=1 ;;
  SKR04) PURCHASE=S540000; PURCHASE_GROSS=1190,00; SUPPLIER_CODE=""; SUPPLIER_IBAN=DE89370400440532013000; SUPPLIER_BANK="Commerzbank Köln"
         BANK_CODE=""; BANK_CODE_LEN=8; BANK_IBAN=DE98700500001234567890; BANK_BIC=BYLADEMMXXX
         BANK_LEDGER=""; BANK_TRANSIT=""; FILE_TYPE=ASCII; FILE_ROW=5; CURRENCY=EUR
         CASH=1600; OFFICE=6815; ASSET_BANK=S1800; ASSET_COST=1500; ASSET_GROUP=3; DATEV=1 ;;
  RLG)   PURCHASE=S500000; PURCHASE_GROSS=1200,00; SUPPLIER_CODE=""; SUPPLIER_IBAN=AT611904300234573201; SUPPLIER_BANK="Bank Austria Wien"
         BANK_CODE=""; BANK_CODE_LEN=5; BANK_IBAN=AT483200000012345864; BANK_BIC=RLNWATWWXXX
         BANK_LEDGER=""; BANK_TRANSIT=""; FILE_TYPE=ASCII; FILE_ROW=5; CURRENCY=EUR
         CASH=2700; OFFICE=7600; ASSET_BANK=S2800; ASSET_COST=1500; ASSET_GROUP=4; DATEV=0 ;;
  KMU)   PURCHASE=S420000; PURCHASE_GROSS=1081,00; SUPPLIER_CODE=762; SUPPLIER_IBAN=CH9300762011623852957; SUPPLIER_BANK="UBS Basel"
         BANK_CODE=4835; BANK_CODE_LEN=5; BANK_IBAN=CH5604835012345678009; BANK_BIC=CRESCHZZ80A
         BANK_LEDGER=S102000; BANK_TRANSIT=S109000; FILE_TYPE=DTA; FILE_ROW=0; CURRENCY=CHF
         CASH=1000; OFFICE=6500; ASSET_BANK=S1020; ASSET_COST=1800; ASSET_GROUP=4; DATEV=0 ;;
esac
# The bank file's name: a Swiss DTA file has the name its banks expect.
case $FILE_TYPE in DTA) BANK_FILE=$OUT/DTALSV.ERS ;; *) BANK_FILE=$OUT/bankdatei.txt ;; esac

if [ ! -x "$WUXMAIN" ]; then
  echo "try-as-user: $WUXMAIN fehlt; erst bauen (scripts/build.sh)." >&2
  exit 2
fi

# ------------------------------------------------------------ tools
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v openbox >/dev/null || need+=(openbox)
[ -x /usr/bin/import ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "try-as-user: installiere ${need[*]}"
  { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null; } ||
    { echo "try-as-user: ${need[*]} lassen sich nicht installieren." >&2; exit 2; }
fi

# ------------------------------------------------------------ display
mkdir -p "$OUT"
DISPLAY_NUMBER=${DISPLAY_NUMBER:-}
if [ -z "$DISPLAY_NUMBER" ]; then
  for n in $(seq 90 130); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] || { DISPLAY_NUMBER=$n; break; }
  done
fi
export DISPLAY=:$DISPLAY_NUMBER
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$OUT/openbox.log" 2>&1 &
PIDS+=($!)
sleep 0.5

export KONTORA_LOG=$OUT/kontora.log KONTORA_CONFIG=$OUT/settings.ini
"$WUXMAIN" --data "$OUT/daten" >"$OUT/wuxmain.log" 2>&1 &
WUX_PID=$!
PIDS=("$WUX_PID" "${PIDS[@]}")

# ------------------------------------------------------------ helpers
NUMBER=0
FAILED=()
NOTES=()  # windows whose text only the picture tells
CURRENT=""
START_ID="" SETUP_ID="" MAIN_ID=""
APP_TITLE="Kontora"

shot() {
  NUMBER=$((NUMBER + 1))
  local name file
  name=$(echo "$1" | tr ' /:' '___' | tr -cd '[:alnum:]_-')
  file=$(printf '%s/%02d-%s.png' "$OUT" "$NUMBER" "$name")
  import -window root "$file" 2>/dev/null || echo "try-as-user: Bild $file fehlt" >&2
}

fail() {
  FAILED+=("$CURRENT: $1")
  echo "  FEHLER: $1"
}

# The visible windows with exactly that title (xdotool stumbles over windows
# that vanish during its search: its complaints are dropped).
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }

# The newest window with that title, waited for up to STEP_TIMEOUT seconds
# and given half a second to lay out its fields; empty when none came.
wait_window() {
  local end=$((SECONDS + STEP_TIMEOUT)) id
  while [ $SECONDS -le $end ]; do
    id=$(windows_named "$1" | tail -1)
    [ -n "$id" ] && { sleep 0.5; echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1; }
click_at() { xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"; }

# A point measured from the right and bottom edges of the window.
from_bottom_right() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((WIDTH - $2)) $((HEIGHT - $3))"
}

# Whether the caption around a point of the window is drawn black (an
# enabled button) rather than grey.
enabled_at() {
  local pic=$OUT/.button.png
  import -window "$1" "$pic" 2>/dev/null || return 1
  local darkest
  darkest=$(convert "$pic" -crop 40x8+$(($2 - 20))+$(($3 - 4)) -format "%[fx:minima.intensity]" info: 2>/dev/null)
  awk -v d="${darkest:-1}" 'BEGIN { exit !(d < 0.3) }'
}

# Whether the point of the window is white (a list or field).
white_at() {
  local pic=$OUT/.point.png
  import -window "$1" "$pic" 2>/dev/null || return 1
  local v
  v=$(convert "$pic" -crop 1x1+"$2"+"$3" -format "%[fx:intensity]" info: 2>/dev/null)
  awk -v v="${v:-0}" 'BEGIN { exit !(v > 0.98) }'
}

# The wizard's buttons, counted from the right: Abbrechen, Fertig stellen, Weiter.
wizard_button() {
  local id=$1 which=$2 right
  case $which in next) right=213 ;; finish) right=130 ;; cancel) right=40 ;; esac
  read -r x y <<<"$(from_bottom_right "$id" "$right" 18)"
  if ! enabled_at "$id" "$x" "$y"; then
    fail "\"$(case $which in next) echo Weiter ;; finish) echo Fertig stellen ;; *) echo Abbrechen ;; esac)\" ist gesperrt"
    return 1
  fi
  click_at "$id" "$x" "$y"
}

type_text() { xdotool type --delay 25 -- "$1"; }
key() { xdotool key --delay 60 "$@"; }
field() { click_at "$1" "$2" "$3"; sleep 0.25; key ctrl+a; type_german "$4"; sleep 0.1; }

# Text with German letters: the plain letters go as typed text, an umlaut
# or ß as its key name, which every keyboard map knows (xdotool drops them
# from typed text on some).
type_german() {
  local rest=$1 plain
  while [ -n "$rest" ]; do
    plain=${rest%%[äöüÄÖÜß]*}
    [ -n "$plain" ] && type_text "$plain"
    rest=${rest#"$plain"}
    case $rest in
      "") ;;
      ä*) key adiaeresis; rest=${rest#ä} ;;
      ö*) key odiaeresis; rest=${rest#ö} ;;
      ü*) key udiaeresis; rest=${rest#ü} ;;
      Ä*) key Adiaeresis; rest=${rest#Ä} ;;
      Ö*) key Odiaeresis; rest=${rest#Ö} ;;
      Ü*) key Udiaeresis; rest=${rest#Ü} ;;
      ß*) key ssharp; rest=${rest#ß} ;;
      *) type_text "${rest:0:1}"; rest=${rest:1} ;;
    esac
  done
}

# The program's message boxes on the screen: the windows with its title
# that are neither the first-start wizard nor the main window.
message_boxes() {
  local w
  for w in $( (windows_named "$APP_TITLE"; windows_named Kontora) | sort -u); do
    [ "$w" = "$START_ID" ] || [ "$w" = "$MAIN_ID" ] || echo "$w"
  done
}

# Message boxes carry the program's title; every one that is neither the
# first-start wizard nor the main window is a finding of the step: its
# picture is taken and it is answered with Escape (a question the walk did
# not expect is not agreed to), or Enter where Escape does not close it.
answer_messages() {
  local id found=0
  for _ in 1 2 3 4; do
    sleep 0.4
    id=$(message_boxes | tail -1)
    [ -z "$id" ] && break
    shot "$CURRENT-meldung"
    fail "Meldung, Bild $(printf %02d "$NUMBER")"
    focus "$id"
    key Escape
    sleep 0.4
    if message_boxes | grep -qx "$id"; then focus "$id"; key Return; fi
    found=1
  done
  return $found
}

# Runs one step: its name, then the function that does it. The picture of
# the screen is taken afterwards, whatever happened.
step() {
  CURRENT=$1
  shift
  echo "Schritt: $CURRENT"
  if ! kill -0 "$WUX_PID" 2>/dev/null; then
    fail "das Programm läuft nicht mehr"
  elif ! "$@"; then
    fail "nicht ausgeführt"
  fi
  sleep 0.6
  answer_messages
  shot "$CURRENT"
}

# A message box the step expects (a question answered with its default
# button, a report of success): waited for up to its seconds, pictured and
# noted for the reader, who sees in the picture whether it is the one
# expected (what the step finds afterwards tells too), answered with
# Enter. Status 1 when none came.
expect_message() {
  local what=$1 end=$((SECONDS + ${2:-8})) id
  while [ $SECONDS -le $end ]; do
    id=$(message_boxes | tail -1)
    if [ -n "$id" ]; then
      sleep 0.3
      shot "$CURRENT-erwartet-$what"
      NOTES+=("$CURRENT: erwartet \"$what\", Bild $(printf %02d "$NUMBER")")
      focus "$id"; key Return
      sleep 0.6
      return 0
    fi
    sleep 0.3
  done
  return 1
}

# Whether the check box at that point of the window is ticked: the tick is
# drawn dark inside the white box.
ticked_at() {
  local pic=$OUT/.tick.png darkest
  import -window "$1" "$pic" 2>/dev/null || return 1
  darkest=$(convert "$pic" -crop 6x6+$(($2 - 3))+$(($3 - 3)) -format "%[fx:minima.intensity]" info: 2>/dev/null)
  awk -v d="${darkest:-1}" 'BEGIN { exit !(d < 0.3) }'
}

# A command of the main window's menu bar, by its keys: Alt and the
# underlined letter of the menu, then the underlined letters of the
# entries (a letter two entries share moves to the next of them, Enter
# takes it).
menu() {
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  local k
  for k in "$@"; do key "$k"; sleep 0.3; done
  sleep 1
}

# An entry of the task list: a click into the list, the entry found by
# typing the start of its name, opened with Enter.
task() {
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  click_at "$MAIN_ID" 45 84
  type_text "$1"
  key Return
  sleep 1.5
}

# Closes a window by Escape until it is gone; the question whether to drop
# its changes is answered with Enter.
dismiss() {
  local id
  for _ in 1 2 3; do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    focus "$1"; key Escape; sleep 0.6
    id=$(message_boxes | tail -1)
    if [ -n "$id" ]; then focus "$id"; key Return; sleep 0.5; fi
  done
}

# A dialog or question of that title, pictured and taken with Enter (its
# default button). Status 1 and the failure noted when it does not come.
confirm() {
  local id
  id=$(wait_window "$1") || { fail "kein Fenster \"$1\""; return 1; }
  shot "$CURRENT-$2"
  focus "$id"; key Return
  sleep 1
}

# A file dialog of that title: the whole path typed into its name field,
# which has the focus, and taken with Enter.
choose_file() {
  local id
  id=$(wait_window "$1") || { fail "keine Dateiauswahl \"$1\""; return 1; }
  focus "$id"
  key ctrl+a; type_text "$2"
  sleep 0.3
  shot "$CURRENT-dateiauswahl"
  key Return
  sleep 1
}

# The print dialog of a report ("… drucken"): no preview, "Druck in Datei
# (PDF)" ticked, "Starten", the file named in the file dialog; the file
# must then be a PDF, holding the text given (read with pdftotext where it
# is installed). A dialog without the print to a file is a finding. START
# is the place of "Starten" where the dialog lays it out elsewhere.
print_pdf() {
  local file=$1 text=${2:-} start=${3:-151 358} id end
  id=$(wait_window ".* drucken") || { fail "kein Druckdialog"; return 1; }
  ticked_at "$id" 449 49 && click_at "$id" 449 49
  ticked_at "$id" 449 101 || click_at "$id" 449 101
  sleep 0.3
  shot "$CURRENT-druckdialog"
  if ! ticked_at "$id" 449 101; then
    fail "der Druckdialog bietet keinen Druck in eine Datei (PDF)"
    dismiss "$id"
    return 1
  fi
  # shellcheck disable=SC2086 # x and y
  click_at "$id" $start
  choose_file "Druckdatei" "$file" || return 1
  end=$((SECONDS + STEP_TIMEOUT))
  while [ $SECONDS -le $end ] && [ ! -s "$file" ]; do sleep 0.3; done
  sleep 0.5
  if [ "$(head -c 5 "$file" 2>/dev/null)" != "%PDF-" ]; then
    fail "keine PDF-Datei $file"
    return 1
  fi
  if [ -n "$text" ] && command -v pdftotext >/dev/null && ! pdftotext "$file" - 2>/dev/null | grep -q -- "$text"; then
    fail "$file enthält \"$text\" nicht"
  fi
  expect_message "Frage nach dem Ausdruck" 2 || true
}

# ------------------------------------------------------------ the walk
s_start() { START_ID=$(wait_window "$APP_TITLE"); }

s_password() {
  focus "$START_ID"
  type_text "$PASSWORD"; key Tab
  type_text "$PASSWORD"
  wizard_button "$START_ID" next
}

s_new_company() {
  focus "$START_ID"
  key alt+n
  sleep 0.4
  wizard_button "$START_ID" finish
}

s_setup_intro() {
  SETUP_ID=$(wait_window "Mandant anlegen") || return 1
  focus "$SETUP_ID"
  wizard_button "$SETUP_ID" next
}

s_setup_name() {
  field "$SETUP_ID" 252 47 "Erste Schritte $CHART"
  key Tab
  if [ "$COUNTRY" != Deutschland ]; then
    click_at "$SETUP_ID" 215 103
    sleep 0.4
    # shellcheck disable=SC2086 # one key name a word
    key $COUNTRY_KEYS; key Return
  fi
  sleep 0.3
  shot "$CURRENT-eingabe"
  wizard_button "$SETUP_ID" next
}

s_setup_address() {
  field "$SETUP_ID" 282 47 "Erste Schritte Handel"
  field "$SETUP_ID" 173 130 "10115"
  field "$SETUP_ID" 318 130 "Berlin"
  key Tab
  shot "$CURRENT-eingabe"
  wizard_button "$SETUP_ID" next
}

s_setup_next() { wizard_button "$SETUP_ID" next; }

# The state and tax number (Germany only); a number the wizard refuses is
# noted, and the walk goes on with a Bavarian number in the old format.
s_setup_tax_office() {
  if [ "$COUNTRY" = Deutschland ]; then
    click_at "$SETUP_ID" 245 173; sleep 0.4; type_text "Berl"; key Return
    field "$SETUP_ID" 209 200 "$TAX_NUMBER"; key Tab
    sleep 0.2
    shot "$CURRENT-eingabe"
    wizard_button "$SETUP_ID" next || return 1
    if ! answer_messages; then
      CURRENT="$CURRENT (Ausweg: Bayern, 11 Ziffern)"
      click_at "$SETUP_ID" 245 173; sleep 0.4; type_text "Bay"; key Return
      field "$SETUP_ID" 209 200 "12345678901"; key Tab
      shot "$CURRENT"
      wizard_button "$SETUP_ID" next
    fi
  else
    wizard_button "$SETUP_ID" next
  fi
}

# The taxation page shows only where the charts offer a choice: the chart
# page has its white list where this page has text.
s_setup_taxation() {
  white_at "$SETUP_ID" 400 120 && return 0
  wizard_button "$SETUP_ID" next
}

# A click on the chart's line of the list; when "Weiter" stays disabled the
# walk goes on as a user finds out: Space selects the line (and turns the page).
s_setup_chart() {
  click_at "$SETUP_ID" 189 $((63 + CHART_LINE * 14))
  sleep 0.4
  shot "$CURRENT-klick"
  read -r x y <<<"$(from_bottom_right "$SETUP_ID" 213 18)"
  if enabled_at "$SETUP_ID" "$x" "$y"; then
    click_at "$SETUP_ID" "$x" "$y"
  else
    fail "ein Klick auf den Kontenrahmen wählt ihn nicht, \"Weiter\" bleibt gesperrt (Ausweg: Leertaste)"
    key space
  fi
}

s_setup_finish() { wizard_button "$SETUP_ID" finish; }

# What the set-up leaves open (the update protocol, the tip of the day) is
# pictured and closed; then the main window is there.
s_after_setup() {
  local end=$((SECONDS + STEP_TIMEOUT)) id
  while [ $SECONDS -le $end ]; do
    id=$(windows_named "Protokoll Datenaktualisierung ?" | tail -1)
    if [ -n "$id" ]; then
      shot "protokoll"
      NOTES+=("$CURRENT: \"Protokoll Datenaktualisierung\", Bild $(printf %02d "$NUMBER")")
      focus "$id"; key Escape
      continue
    fi
    id=$(windows_named "Tipp des Tages" | tail -1)
    if [ -n "$id" ]; then
      shot "tipp-des-tages"
      focus "$id"; key Escape
      continue
    fi
    # The main window's title names the company after the program.
    for w in $(windows_named "$APP_TITLE .*"); do
      [ "$w" != "$START_ID" ] && MAIN_ID=$w
    done
    [ -n "$MAIN_ID" ] && return 0
    sleep 0.3
  done
  return 1
}

# The ledger from the task tree: a click into the tree, its entry
# "Finanzbuchhaltung" found by typing its name, opened with Enter. The main
# window takes the title of the application it shows.
s_ledger() {
  task "Finanzbuch" || return 1
  local title
  title=$(xdotool getwindowname "$MAIN_ID" 2>/dev/null)
  case $title in
    "$APP_TITLE Finanzbuchhaltung"*) ;;
    *) fail "die Aufgabenliste führt nicht zur Buchhaltung (das Fenster heißt \"$title\")"
       return 0 ;;
  esac
  LEDGER=1
}

# A customer or supplier through the master-data menu ("Personenkonten"),
# its list and dialog.
s_person() {
  local letter=$1 list=$2 name=$3 id dialog
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  key alt+s; sleep 0.4; key p; sleep 0.3; key "$letter"
  id=$(wait_window "$list") || { fail "keine Liste \"$list\""; return 1; }
  click_at "$id" 41 27
  dialog=$(wait_window "$list neu anlegen") || { fail "kein Fenster \"$list neu anlegen\""; return 1; }
  field "$dialog" 444 47 "$name"
  field "$dialog" 484 120 "Berlin"
  key Tab
  shot "$CURRENT-eingabe"
  read -r x y <<<"$(from_bottom_right "$dialog" 127 17)"
  click_at "$dialog" "$x" "$y"
  sleep 1
  answer_messages
  shot "$CURRENT-liste"
  focus "$id"
  key Escape
}
s_customer() { s_person k Kunden "Kunde Erste Schritte"; }
s_supplier() { s_person l Lieferanten "Lieferant Erste Schritte"; }

# A posting keyed into the mask as a user goes: the business transaction
# chosen from its list by its name, voucher number, the text ended with
# Return, the person's account and the amount in the main row, on with Tab
# past the tax cells the transaction opens (TAXCELLS) into the contra row it
# proposes, its account, and "Ok". The tax amount the mask asks for is
# taken as proposed.
s_posting() {
  local transaction=$1 voucher=$2 text=$3 account=$4 amount=$5 contra=$6 taxcells=$7
  [ -n "${LEDGER:-}" ] || { fail "keine Buchungsmaske"; return 0; }
  focus "$MAIN_ID"
  click_at "$MAIN_ID" 452 90; sleep 0.4
  type_text "$transaction"; key Return; sleep 0.3
  field "$MAIN_ID" 623 89 "$voucher"; key Tab
  click_at "$MAIN_ID" 697 133
  type_text "$text"; key Return
  click_at "$MAIN_ID" 382 183
  type_text "$account"; key Tab
  type_text "$amount"; key Tab
  sleep 0.3
  shot "$CURRENT-hauptzeile"
  for _ in $(seq "$taxcells"); do key Tab; done
  sleep 0.3
  key ctrl+a
  type_text "$contra"
  sleep 0.3
  shot "$CURRENT-gegenkonto"
  key Tab
  sleep 0.5
  shot "$CURRENT-eingabe"
  read -r x y <<<"$(from_bottom_right "$MAIN_ID" 160 47)"
  click_at "$MAIN_ID" "$x" "$y"
  sleep 1
  local id
  id=$(windows_named "Steuerbetrag eingeben" | tail -1)
  if [ -n "$id" ]; then
    shot "$CURRENT-steuerbetrag"
    focus "$id"; key Return
    sleep 1
  fi
}

# The open item of the posting: a new one for the invoice, taken as
# proposed; the payment settles RE-1, typed into the number cell, with the
# discount typed into its cell. "Ok", then the question whether to post is
# answered with Return (OK).
s_open_item() {
  local title=$1 number=${2:-} discount=${3:-} id
  id=$(wait_window "$title.*") || { fail "kein Fenster \"$title\""; return 1; }
  focus "$id"
  if [ -n "$number" ]; then
    type_text "$number"; key Tab
    sleep 0.3
    key Tab
    key ctrl+a
    type_text "$discount"; key Tab
    sleep 0.3
  fi
  shot "$CURRENT-eingabe"
  read -r x y <<<"$(from_bottom_right "$id" 165 50)"
  click_at "$id" "$x" "$y"
  local end=$((SECONDS + STEP_TIMEOUT)) question=""
  while [ $SECONDS -le $end ] && [ -z "$question" ]; do
    sleep 0.3
    for w in $(windows_named "$APP_TITLE"); do
      [ "$w" = "$START_ID" ] || question=$w
    done
  done
  [ -n "$question" ] || { fail "keine Frage \"Soll die Eingabe gebucht werden ?\""; return 1; }
  shot "$CURRENT-frage"
  focus "$question"
  key Return
  sleep 1
}
s_invoice() { s_posting Ausgangsrechnung RE-1 "Rechnung RE-1" D000001 "$GROSS" "$REVENUE" "$TAXCELLS"; }
s_invoice_item() { s_open_item "Neuanlage Offene Posten"; }
s_payment() { s_posting Zahlungseingang ZE-1 "Zahlung RE-1" D000001 "$PAID" "$BANK" 0; }
s_payment_item() { s_open_item "Ausgleich Offene Posten" RE-1 "$DISCOUNT"; }

# The open items of the customer: the account in the main row, then
# "OP-Auskunft" (F4).
s_open_items() {
  [ -n "${LEDGER:-}" ] || { fail "keine Buchhaltung, keine offenen Posten"; return 0; }
  focus "$MAIN_ID"
  click_at "$MAIN_ID" 382 183
  type_text D000001; key Tab
  sleep 0.3
  key F4
  sleep 1
}

# ------------------------------------------------------------ payments

# The supplier's bank connection in the person dialog: the supplier chosen
# in its list and edited, the page "Bankverbindung", "Neu", the bank code
# where the country asks one, IBAN and bank, OK, then the person's OK. A
# bank code demanded beside an IBAN that holds it is a finding; the walk
# then types the one inside the IBAN.
s_supplier_bank() {
  [ -n "$MAIN_ID" ] || return 1
  local id dialog bank x y
  id=$(windows_named "Offene Posten.*" | tail -1)
  [ -n "$id" ] && dismiss "$id"
  focus "$MAIN_ID"
  key alt+s; sleep 0.4; key p; sleep 0.3; key l
  id=$(wait_window Lieferanten) || { fail "keine Liste \"Lieferanten\""; return 1; }
  click_at "$id" 60 103; sleep 0.3
  click_at "$id" 120 26
  dialog=$(wait_window "Lieferanten bearbeiten.*") || { fail "kein Fenster \"Lieferanten bearbeiten\""; return 1; }
  click_at "$dialog" 298 13; sleep 0.5
  click_at "$dialog" 709 65
  bank=$(wait_window Bankverbindung) || { fail "kein Fenster \"Bankverbindung\""; return 1; }
  focus "$bank"
  [ -n "$SUPPLIER_CODE" ] && type_text "$SUPPLIER_CODE"
  key Tab; type_text "$SUPPLIER_IBAN"; key Tab; type_german "$SUPPLIER_BANK"
  sleep 0.3
  shot "$CURRENT-eingabe"
  key Return
  sleep 0.8
  if ! answer_messages && [ -n "$(windows_named Bankverbindung)" ] && [ -z "$SUPPLIER_CODE" ]; then
    CURRENT="$CURRENT (Ausweg: Bankleitzahl aus der IBAN)"
    field "$bank" 157 20 "${SUPPLIER_IBAN:4:BANK_CODE_LEN}"
    key Return
    sleep 0.8
    answer_messages
  fi
  if [ -n "$(windows_named Bankverbindung)" ]; then
    fail "die Bankverbindung wird nicht angenommen"
    dismiss "$bank"
  fi
  shot "$CURRENT-bankverbindungen"
  read -r x y <<<"$(from_bottom_right "$dialog" 127 17)"
  click_at "$dialog" "$x" "$y"
  sleep 1
  answer_messages
  dismiss "$id"
}

# The supplier's invoice in the posting mask, its open item as proposed.
s_purchase() { s_posting Eingangsrechnung ER-1 "Rechnung ER-1" K000001 "$PURCHASE_GROSS" "$PURCHASE" "$TAXCELLS"; }
s_purchase_item() { s_open_item "Neuanlage Offene Posten"; }

# The payments from the task list; their first start offers to make the
# house bank, which OK accepts.
s_payments() {
  task "Zahlungsverkehr" || return 1
  confirm Zahlungsverkehr frage || true
}

# The house bank made in its dialog ("Neu" in the list): short name, bank
# code where the country has one beside the IBAN, bank, IBAN and BIC; the
# bank file agreed on the page of payment types (a double click on its
# line); the ledger accounts where not the ones proposed; OK. The cheque
# creditor it proposes is made when asked. Without an IBAN field (fault of
# the issue) the bank code and account number inside the IBAN are typed.
s_house_bank() {
  local list dialog
  list=$(wait_window Hausbanken) || { task "Hausbanken"; list=$(wait_window Hausbanken); } ||
    { fail "keine Liste \"Hausbanken\""; return 1; }
  click_at "$list" 41 27
  dialog=$(wait_window "Hausbank neu anlegen") || { fail "kein Fenster \"Hausbank neu anlegen\""; return 1; }
  field "$dialog" 278 46 "Hausbank"
  [ -n "$BANK_CODE" ] && field "$dialog" 195 74 "$BANK_CODE"
  field "$dialog" 278 101 "Hausbank der Ersten Schritte"
  # The caption "IBAN:" under "Kontonummer:" (dark letters where the
  # dialog without it has none).
  if enabled_at "$dialog" 30 153; then
    field "$dialog" 278 157 "$BANK_IBAN"
    field "$dialog" 196 184 "$BANK_BIC"
  else
    fail "die Hausbank hat kein Feld \"IBAN\" (Ausweg: Bankleitzahl und Kontonummer aus der IBAN)"
    field "$dialog" 195 74 "${BANK_IBAN:4:BANK_CODE_LEN}"
    field "$dialog" 233 129 "${BANK_IBAN:4+BANK_CODE_LEN}"
  fi
  key Tab; sleep 0.3
  shot "$CURRENT-bankverbindung"
  click_at "$dialog" 177 13; sleep 0.5
  xdotool mousemove --window "$dialog" 120 $((69 + 18 * FILE_ROW)) click --repeat 2 --delay 80 1
  sleep 0.4
  shot "$CURRENT-zahlungsarten"
  click_at "$dialog" 302 13; sleep 0.5
  [ -n "$BANK_LEDGER" ] && field "$dialog" 163 46 "$BANK_LEDGER"
  [ -n "$BANK_TRANSIT" ] && field "$dialog" 163 74 "$BANK_TRANSIT"
  key Tab; sleep 0.3
  shot "$CURRENT-finanzbuchhaltung"
  click_at "$dialog" 593 442
  expect_message "Scheckkreditor anlegen" 4 || true
  answer_messages
  if [ -n "$(windows_named "Hausbank neu anlegen")" ]; then
    fail "die Hausbank ist nicht gespeichert"
    dismiss "$dialog"
  fi
  shot "$CURRENT-liste"
  dismiss "$list"
}

# The first start goes on with the question whether to make proposals: OK
# with the choice as preset.
s_payments_intro() { confirm Zahlungsverkehr frage || true; }

# "Bearbeiten" – "Zahlungsvorschläge erstellen", the dialog as proposed;
# the note of how many payments were taken.
s_proposal() {
  menu alt+b v || return 1
  confirm "Zahlungsvorschläge" dialog || return 1
  expect_message "Zahlungen übernommen" || fail "keine Meldung, wie viele Zahlungen übernommen sind"
}

# "Bearbeiten" – "Zahlungen ausführen": the bank file's payment type chosen
# in its list, "Ausführen"; the file's name typed into the dialog of the
# bank file (with a data-carrier ID for DTA), posted with "Buchen",
# "Beenden". The bank file must name the supplier's IBAN. When no bank
# file is asked for, the run's protocol in the picture says why.
s_execute() {
  menu alt+b f || return 1
  local id file booking sheet=1
  id=$(wait_window "Zahlungen ausführen") || { fail "kein Fenster \"Zahlungen ausführen\""; return 1; }
  click_at "$id" 535 32; sleep 0.4
  type_text "${FILE_TYPE:0:2}"; key Return; sleep 0.4
  shot "$CURRENT-dialog"
  click_at "$id" 62 455
  file=$(STEP_TIMEOUT=6 wait_window "(ASCII-Datei|Auftrag DTA)")
  if [ -z "$file" ]; then
    answer_messages
    shot "$CURRENT-protokoll"
    fail "keine Bankdatei (das Protokoll im Bild nennt den Grund)"
    click_at "$id" 545 455
    return 0
  fi
  field "$file" 268 21 "$BANK_FILE"
  # A DTA file keeps the processing date the dialog proposes (tomorrow):
  # the bank carries the payment out then, and its statement names that day.
  [ "$FILE_TYPE" = DTA ] && field "$file" 202 49 "ERST1" && VALUE_DAY=tomorrow
  shot "$CURRENT-bankdatei"
  key Return
  # The order's cover sheets are printed first, each into a PDF file
  # (a Swiss DTA order has two).
  while [ $sheet -le 3 ] && STEP_TIMEOUT=6 wait_window ".* drucken" >/dev/null; do
    print_pdf "$OUT/begleitzettel-$sheet.pdf"
    sheet=$((sheet + 1))
  done
  if booking=$(wait_window Buchen); then
    shot "$CURRENT-buchen"
    focus "$booking"; key Return
    sleep 1
  else
    fail "keine Frage \"Buchen\""
  fi
  answer_messages
  shot "$CURRENT-ausgefuehrt"
  click_at "$id" 545 455
  sleep 0.8
  grep -q "$SUPPLIER_IBAN" "$BANK_FILE" 2>/dev/null || fail "die Bankdatei $BANK_FILE nennt die IBAN $SUPPLIER_IBAN nicht"
}

# The bank's statement of the day it carried the payment out, as its web
# site gives it for download: an MT940 file with the payment of ER-1 from
# the house bank's account.
write_statement() {
  local d
  d=$(date -d "${VALUE_DAY:-today}" +%y%m%d)
  printf ':20:STARTUMS\r\n:25:%s\r\n:28C:1/1\r\n:60F:C%s%s0,00\r\n:61:%s%sD%sNTRFNONREF\r\n:86:020?20ER-1 Lieferant Erste Schritte\r\n:62F:D%s%s%s\r\n' \
    "$BANK_IBAN" "$d" "$CURRENCY" "$d" "${d:2}" "$PURCHASE_GROSS" "$d" "$CURRENCY" "$PURCHASE_GROSS" >"$STATEMENT"
}

# "Bearbeiten" – "Kontoauszug Schnellerfassung", "Einlesen", the statement
# chosen in the file dialog; what the reading reports is pictured and
# closed. Without a file dialog (the fault of the issue) nothing is read.
s_statement() {
  STATEMENT_READ=""
  write_statement
  menu alt+b s || return 1
  RECONCILIATION=$(wait_window "Kontoauszug Schnellerfassung") ||
    { fail "kein Fenster \"Kontoauszug Schnellerfassung\""; return 1; }
  click_at "$RECONCILIATION" 55 458
  if ! STEP_TIMEOUT=6 wait_window "MT940-Dateiauswahl" >/dev/null; then
    answer_messages
    fail "keine Dateiauswahl für die MT940-Datei"
  else
    choose_file "MT940-Dateiauswahl" "$STATEMENT" && STATEMENT_READ=1
    expect_message "Meldung beim Einlesen" 3 || true
  fi
  local protocol
  if protocol=$(STEP_TIMEOUT=4 wait_window "Protokoll des Einlesevorgangs"); then
    shot "$CURRENT-protokoll"
    NOTES+=("$CURRENT: \"Protokoll des Einlesevorgangs\", Bild $(printf %02d "$NUMBER")")
    focus "$protocol"; key Escape
    sleep 0.5
  fi
}

# The statement's line of the payment marked for posting ("!" in its last
# cell), OK; the result pictured and confirmed.
s_reconcile() {
  local id=${RECONCILIATION:-} result="" end
  if [ -z "$id" ] || [ -z "$(windows_named "Kontoauszug Schnellerfassung")" ]; then
    fail "keine Schnellerfassung"
    return 1
  fi
  if [ -z "${STATEMENT_READ:-}" ]; then
    fail "kein Auszug eingelesen, kein Abgleich"
    click_at "$id" 845 458
    expect_message "Abbrechen bestätigen" 3 || true
    return 0
  fi
  click_at "$id" 835 89; sleep 0.3
  type_text "!"; key Tab; sleep 0.4
  shot "$CURRENT-auszug"
  click_at "$id" 747 458
  end=$((SECONDS + STEP_TIMEOUT))
  while [ $SECONDS -le $end ] && [ -z "$result" ]; do
    sleep 0.3
    result=$(windows_named "Kontoauszug Schnellerfassung" | grep -vx "$id" | tail -1)
    [ -z "$result" ] && [ -n "$(message_boxes)" ] && answer_messages
  done
  [ -n "$result" ] || { fail "kein Ergebnis des Abgleichs"; return 1; }
  shot "$CURRENT-ergebnis"
  click_at "$result" 271 128
  sleep 1
  dismiss "$result"
}

# ------------------------------------------------------------ cash book

# The cash book from the task list: a new register in the register list
# ("Neu": name, cash account as the chart numbers it, opened on the first
# of January), its January book taken.
s_cash_register() {
  task "Kassenbuch" || return 1
  local list dialog
  list=$(wait_window Kasse) || { fail "keine Kassenauswahl"; return 1; }
  click_at "$list" 48 237
  dialog=$(wait_window "Neuanlage Kassenbuch") || { fail "kein Fenster \"Neuanlage Kassenbuch\""; return 1; }
  field "$dialog" 264 21 "Hauptkasse"
  field "$dialog" 187 47 "$CASH"; key Tab
  field "$dialog" 187 73 "01.01.$YEAR"; key Tab
  sleep 0.3
  shot "$CURRENT-eingabe"
  click_at "$dialog" 257 271
  sleep 1
  answer_messages
  if [ -n "$(windows_named "Neuanlage Kassenbuch")" ]; then
    fail "die Kasse ist nicht gespeichert"
    dismiss "$dialog"
  fi
  click_at "$list" 360 41; sleep 0.3
  shot "$CURRENT-januar"
  click_at "$list" 459 236
  sleep 2
}

# A voucher type for office supplies through the master-data menu
# ("Belegarten", "Neu"): name, posting text and the account as the chart
# numbers it; the cash movement, tax kind and key follow from the account.
s_voucher_type() {
  menu alt+s e || return 1
  local list dialog
  list=$(wait_window Belegarten) || { fail "keine Liste \"Belegarten\""; return 1; }
  shot "$CURRENT-liste"
  click_at "$list" 41 27
  dialog=$(wait_window "Belegart neu anlegen") || { fail "kein Fenster \"Belegart neu anlegen\""; return 1; }
  # From the name on with Tab: leaving a field lets the dialog fill the
  # next ones, which a click could overtake.
  field "$dialog" 277 72 "Bürobedarf"; sleep 0.5; key Tab; sleep 0.5
  key ctrl+a; type_german "Bürobedarf"; sleep 0.5; key Tab; sleep 0.5
  key ctrl+a; type_text "$OFFICE"; sleep 0.5; key Tab
  sleep 0.5
  answer_messages
  shot "$CURRENT-eingabe"
  click_at "$dialog" 593 442
  sleep 1
  answer_messages
  if [ -n "$(windows_named "Belegart neu anlegen")" ]; then
    fail "die Belegart ist nicht gespeichert"
    dismiss "$dialog"
  fi
  shot "$CURRENT-neue-liste"
  dismiss "$list"
}

# Three lines typed into the January book from its first cell, each left
# by Tab: a cash sale (type 1, receipts), the office supplies (the new
# type 7, after the five standard types and the cash sales of order
# processing) and cash paid into the bank (type 3), each from its number on:
# the date (the first line's typed, then kept), the type, its posting
# text as the type gives it, the amount in the column of its side, its
# tax key where it has one (TABS after the amount lead to the next line).
s_cash_lines() {
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  local line date kind amount tabs
  type_text "K-1"; key Tab
  for line in "05.01.$YEAR 1 119,00 2" "- 7 23,80 2" "- 3 50,00 1"; do
    read -r date kind amount tabs <<<"$line"
    [ "$date" != - ] && type_text "$date"
    key Tab
    type_text "$kind"; key Tab
    key Tab
    type_text "$amount"
    for _ in $(seq "$tabs"); do key Tab; sleep 0.3; done
    sleep 0.5
    answer_messages || return 0
  done
  shot "$CURRENT-eingabe"
}

# "Datei" – "Buchungsübergabe": the question answered with Yes, the count
# of posted lines pictured and confirmed.
s_cash_posting() {
  menu alt+d b || return 1
  expect_message "Frage: jetzt buchen" || fail "keine Frage, ob die Kassenzeilen gebucht werden sollen"
  confirm Buchungsinfo buchungsinfo
}

# "Report" – "Kassenbericht" as proposed, printed into a PDF file.
s_cash_report() {
  menu alt+r k || return 1
  confirm Kassenbericht dialog || return 1
  local id
  id=$(windows_named Kassenbericht | tail -1)
  print_pdf "$OUT/kassenbericht.pdf" "K-3"
  answer_messages
  dismiss "$id"
}

# ------------------------------------------------------------ fixed assets

# The new-asset wizard from the ledger's master-data menu ("Anlagen" –
# "Anlagenstamm", "Neu"): a laptop bought on 15 March, its short name
# typed over the proposed one, the bank as contra account; movable, not a
# low-value asset; cost, three years, the group of office equipment;
# linear; the voucher number of the purchase; the depreciation plan
# pictured and taken with "Fertig stellen". A page that does not let the
# walk on is a finding: the wizard is cancelled.
s_asset() {
  task "Finanzbuch" || return 1
  menu alt+s a a
  local list w
  list=$(wait_window Anlagen) || { fail "keine Liste \"Anlagen\""; return 1; }
  click_at "$list" 41 27
  w=$(wait_window Anlageerfassungsassistent) || { fail "kein Anlageerfassungsassistent"; return 1; }
  if wizard_button "$w" next && sleep 0.8 &&
     { click_at "$w" 292 72; type_text "Laptop ThinkPad T14"; key Tab; key Tab; type_german "Büro"; key Tab; sleep 0.3
       type_text "Laptop"; key Tab; type_text "$ASSET_BANK"; key Tab; sleep 0.5; shot "$CURRENT-allgemein"; } &&
     wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
     wizard_button "$w" next && sleep 0.8 &&
     { field "$w" 335 46 "15.03.$YEAR"; key Tab; field "$w" 350 72 "$ASSET_COST"; key Tab
       field "$w" 330 137 3; key Tab; field "$w" 322 163 "$ASSET_GROUP"; key Tab; sleep 0.6; shot "$CURRENT-anlagegut"; } &&
     wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
     { field "$w" 224 72 "ER-17"; key Tab; sleep 0.4; shot "$CURRENT-buchung"; } &&
     wizard_button "$w" next && sleep 1.5 && shot "$CURRENT-abschreibung" &&
     wizard_button "$w" finish; then
    sleep 1.5
    answer_messages
  else
    answer_messages
    shot "$CURRENT-abbruch"
    wizard_button "$w" cancel
    sleep 0.8
    answer_messages
  fi
  shot "$CURRENT-liste"
  dismiss "$list"
}

# "Extras" – "Abschlußarbeiten": "Abschreibung buchen", the page of the
# depreciation, the summary finished; the note of success answered (Yes:
# go on working), then the wizard cancelled at its start.
s_depreciation() {
  menu alt+x b b Return || return 1
  local w
  w=$(wait_window "Abschlußarbeiten") || { fail "kein Fenster \"Abschlußarbeiten\""; return 1; }
  click_at "$w" 22 93; sleep 0.4
  shot "$CURRENT-auswahl"
  if wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
     shot "$CURRENT-zusammenfassung" && wizard_button "$w" finish; then
    expect_message "Abschreibung gebucht" 10 || fail "keine Meldung über die gebuchte Abschreibung"
    answer_messages
  fi
  sleep 0.5
  [ -n "$(windows_named "Abschlußarbeiten")" ] && wizard_button "$w" cancel
  sleep 0.5
}

# "Report" – "Anlagen" – "Anlagelisten": the schedule ("Anlagespiegel")
# at the end of the year with each asset, printed into a PDF file.
s_schedule() {
  menu alt+r a a || return 1
  local w
  w=$(wait_window Anlagelisten) || { fail "kein Fenster \"Anlagelisten\""; return 1; }
  field "$w" 170 20 "12/$YEAR"; key Tab
  click_at "$w" 219 79; sleep 0.4
  type_text "Anlages"; key Return; sleep 0.3
  ticked_at "$w" 145 135 || click_at "$w" 145 135
  sleep 0.3
  shot "$CURRENT-auswahl"
  click_at "$w" 255 221
  print_pdf "$OUT/anlagespiegel.pdf" "Laptop"
  answer_messages
  dismiss "$w"
}

# ------------------------------------------------------------ DATEV

# The DATEV export from the "Extras" menu: its wizard through the
# introduction, the export, the adviser's basics, the account references,
# the person accounts, the account movements of periods 1 to 12, the
# cancellations and double transfers as proposed, all postings, the
# year, the folder chosen in the folder dialog, "Übergabe starten"; the
# note of what was transferred, the runs' page finished. The folder must
# then hold the export. Outside Germany the wizard is not offered: the
# task list's entry says why.
s_datev() {
  local w
  if [ "$DATEV" != 1 ]; then
    task "DATEV"
    if w=$(STEP_TIMEOUT=3 wait_window "DATEV-Assistent"); then
      fail "der DATEV-Assistent wird einem Mandanten außerhalb Deutschlands angeboten"
      shot "$CURRENT-assistent"
      wizard_button "$w" cancel
    elif ! expect_message "keine DATEV-Schnittstelle"; then
      fail "keine Meldung, warum es keine DATEV-Schnittstelle gibt"
    fi
    return 0
  fi
  menu alt+x d Return || return 1
  w=$(wait_window "DATEV-Assistent") || { fail "kein DATEV-Assistent"; return 1; }
  mkdir -p "$DATEV_FOLDER"
  shot "$CURRENT-einfuehrung"
  wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
    { field "$w" 209 46 "Kanzlei"; field "$w" 194 72 12345; field "$w" 171 98 AB; field "$w" 186 124 123; key Tab
      sleep 0.3; shot "$CURRENT-grundlagen"; } &&
    wizard_button "$w" next && sleep 0.8 && shot "$CURRENT-kontonummern" &&
    wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
    { click_at "$w" 31 95; sleep 0.3; shot "$CURRENT-uebergabeart"; } &&
    wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
    wizard_button "$w" next && sleep 0.8 &&
    { field "$w" 185 46 1; key Tab; field "$w" 275 46 12; key Tab; sleep 0.3; shot "$CURRENT-zeitraum"; } &&
    wizard_button "$w" next && sleep 0.8 && wizard_button "$w" next && sleep 0.8 &&
    { field "$w" 190 98 "$YEAR"; key Tab; } &&
    wizard_button "$w" next && sleep 0.8 &&
    { click_at "$w" 392 71; choose_file "Bitte w.*DATEV-Dateien.*" "$DATEV_FOLDER"; } &&
    wizard_button "$w" next && sleep 0.8 &&
    { shot "$CURRENT-zusammenfassung"; click_at "$w" 221 250; }
  expect_message "DATEV-Übergabe beendet" 10 || fail "keine Meldung über die DATEV-Übergabe"
  answer_messages
  if [ -n "$(windows_named "DATEV-Assistent")" ]; then
    shot "$CURRENT-vorlaeufe"
    wizard_button "$w" finish || wizard_button "$w" cancel
  fi
  sleep 0.5
  ls "$DATEV_FOLDER"/*.csv >/dev/null 2>&1 || fail "keine DATEV-Datei in $DATEV_FOLDER"
}

# ------------------------------------------------------------ orders

# The service of the offer: its number (the article master does not hold
# it yet), the places of the first row's cells in the document window
# (article number, quantity) and of the article dialog's fields (name,
# flat sales price 1, the check box "mit Lagerführung", "Ok").
ARTICLE=BERATUNG
ARTICLE_CELL_AT="540 160" QUANTITY_CELL_AT="765 160"
ARTICLE_NAME_AT="268 115" ARTICLE_PRICE_AT="218 367" ARTICLE_STOCK_AT="30 246" ARTICLE_OK_AT="299 17"

# Order processing from the task list: its document window.
s_orders() {
  task "Auftragsbearbeitung" || return 1
  sleep 1
  shot "$CURRENT-fenster"
}

# A new offer through the menu (Datei, Neu, Angebot) for the customer the
# ledger steps made, the list's only row taken with "Übernehmen".
s_offer() {
  menu alt+d n o || return 1
  local list
  list=$(wait_window Kunden) || { fail "keine Kundenauswahl"; return 1; }
  shot "$CURRENT-kunden"
  click_at "$list" 481 27
  sleep 1
  answer_messages
  [ -z "$(windows_named Kunden)" ] || { fail "die Kundenauswahl bleibt offen"; dismiss "$list"; return 1; }
}

# The service typed into the first row's article cell: the article master
# does not hold it, the question is answered with "Anlegen" (its default
# button) and the article dialog takes name and sales price, "mit
# Lagerführung" cleared (a service keeps no stock), "Ok"; the row then
# takes quantity 3 typed into its cell.
s_offer_rows() {
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  click_at "$MAIN_ID" $ARTICLE_CELL_AT
  sleep 0.4
  type_text "$ARTICLE"; key Tab
  local id dialog
  # Nothing in the master starts with the number: the article list opens
  # on it first; closed, the window asks about the number.
  if id=$(STEP_TIMEOUT=3 wait_window Auswahl); then
    shot "$CURRENT-artikelliste"
    focus "$id"; key Escape
  fi
  id=$(wait_window "Artikel nicht vorhanden") || { fail "keine Frage \"Artikel nicht vorhanden\""; return 1; }
  shot "$CURRENT-frage"
  focus "$id"; key Return
  dialog=$(wait_window "Artikel $ARTICLE") || { fail "kein Fenster \"Artikel $ARTICLE\""; return 1; }
  field "$dialog" $ARTICLE_NAME_AT "Beratung je Stunde"; key Tab
  field "$dialog" $ARTICLE_PRICE_AT "12,50"; key Tab
  ticked_at "$dialog" $ARTICLE_STOCK_AT && click_at "$dialog" $ARTICLE_STOCK_AT
  sleep 0.3
  shot "$CURRENT-artikel"
  ticked_at "$dialog" $ARTICLE_STOCK_AT && fail "\"mit Lagerführung\" bleibt angekreuzt"
  click_at "$dialog" $ARTICLE_OK_AT
  sleep 1
  answer_messages || return 0
  [ -z "$(windows_named "Artikel $ARTICLE")" ] || { fail "der Artikel ist nicht gespeichert"; dismiss "$dialog"; return 1; }
  focus "$MAIN_ID"
  click_at "$MAIN_ID" $QUANTITY_CELL_AT; sleep 0.4
  key ctrl+a; type_text 3; key Tab
  sleep 0.8
}

# "Datei" – "Speichern": the document gets its number.
s_save() { menu alt+d s; }

# "Datei" – "Weiterverarbeiten zu" and the entry's keys: the question
# whether to derive the document answered with its default button, the
# take-over statistics where they come; then saved.
s_derive() {
  # shellcheck disable=SC2086 # the entry's keys, one a word
  menu alt+d w $1 || return 1
  expect_message "weiterverarbeiten" || fail "keine Frage, ob der Vorgang weiterverarbeitet werden soll"
  expect_message "Übernahme-Statistik" 3 || true
  answer_messages || return 0
  shot "$CURRENT-abgeleitet"
  menu alt+d s
  expect_message "${2:-gespeichert}" 3 || true
}
s_order() { s_derive Return; }  # "&Auftrag", the first entry, shares its letter with "&Akontorechnung"
s_delivery_note() { s_derive l; }
s_order_invoice() { s_derive e "komplett abgerechnet"; }

# "Datei" – "Drucken" – "Endgültig...": the invoice printed into a PDF file
# that must name R000001; the questions whether the print went well and
# whether to post it answered with their default buttons.
s_final_print() {
  menu alt+d d e || return 1
  print_pdf "$OUT/rechnung.pdf" R000001 "194 360" || return 1
  expect_message "Frage: buchen" 4 || true
  answer_messages
  shot "$CURRENT-danach"
}

# ------------------------------------------------------------ purchasing

# The purchase order's row: the service order processing created, bought
# from the supplier under his order number at his price; the places of the
# first row's cells in the document window (order number, quantity) and of
# a goods receipt's delivery-note cell.
ORDER_NUMBER=LB-100 ORDER_PRICE=80,00 DELIVERY_NOTE=LS-4711
ORDER_CELL_AT="540 199" ORDER_QUANTITY_AT="790 199" DELIVERY_NOTE_AT="420 130"

# Purchasing from the task list: its document window.
s_purchasing() {
  task "Bestellwesen" || return 1
  sleep 1
  shot "$CURRENT-fenster"
}

# A new purchase order through the menu (Datei, Neu, Bestellung) for the
# supplier the ledger steps made: its number typed into the list's search
# field, taken with "Übernehmen".
s_purchase_order() {
  menu alt+d n b || return 1
  local list
  list=$(wait_window Lieferanten) || { fail "keine Lieferantenauswahl"; return 1; }
  focus "$list"
  type_text K000001; sleep 0.8
  shot "$CURRENT-lieferanten"
  click_at "$list" 481 27
  sleep 1
  answer_messages
  [ -z "$(windows_named Lieferanten)" ] || { fail "die Lieferantenauswahl bleibt offen"; dismiss "$list"; return 1; }
}

# The service typed into the first row's order-number cell: the supplier
# has no order number for it yet, the question whether to link them is
# answered with its default button (Yes), the dialog of the supplier's
# order data takes order number and price, "OK" (its default button); the
# row then takes quantity 10 typed into its cell.
s_purchase_rows() {
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  click_at "$MAIN_ID" $ORDER_CELL_AT
  sleep 0.4
  type_text "$ARTICLE"; key Tab
  expect_message "Verbindung anlegen" || { fail "keine Frage, ob der Artikel dem Lieferanten zugeordnet werden soll"; return 1; }
  local dialog
  dialog=$(wait_window "Bestelldaten Lieferant .*") || { fail "kein Fenster \"Bestelldaten Lieferant\""; return 1; }
  focus "$dialog"
  key ctrl+a; type_text "$ORDER_NUMBER"; key Tab
  key ctrl+a; type_text "$ORDER_PRICE"; key Tab
  sleep 0.3
  shot "$CURRENT-bestelldaten"
  key Return
  sleep 1
  answer_messages || return 0
  [ -z "$(windows_named "Bestelldaten Lieferant .*")" ] || { fail "die Bestelldaten sind nicht gespeichert"; dismiss "$dialog"; return 1; }
  focus "$MAIN_ID"
  click_at "$MAIN_ID" $ORDER_QUANTITY_AT; sleep 0.4
  key ctrl+a; type_text 10; key Tab
  sleep 0.8
}

# "Datei" – "Öffnen" – "Lagerzugang...": the list of the orders still to
# be delivered, the order taken with "Übernehmen"; the delivery note's
# number typed into its cell of the goods receipt.
s_goods_receipt() {
  menu alt+d f l || return 1
  local list
  list=$(wait_window "Bestellung ausw.*hlen") || { fail "keine Auswahl der offenen Bestellungen"; return 1; }
  shot "$CURRENT-bestellungen"
  click_at "$list" 65 28
  sleep 1.5
  answer_messages || return 0
  focus "$MAIN_ID"
  click_at "$MAIN_ID" $DELIVERY_NOTE_AT; sleep 0.4
  key ctrl+a; type_text "$DELIVERY_NOTE"; key Tab
  sleep 0.5
}

# "Datei" – "Drucken" – "Drucken...": the goods receipt printed finally
# into a PDF file that must name the delivery note; the receipt is then
# posted into the stock and the window shows a new document.
s_receipt_print() {
  menu alt+d d d || return 1
  print_pdf "$OUT/wareneingang.pdf" "$DELIVERY_NOTE" "194 360" || return 1
  answer_messages
  shot "$CURRENT-danach"
}

# "Report" – "Wareneingangsbuch" as proposed, printed into a PDF file that
# must name the delivery note.
s_receipt_journal() {
  menu alt+r w || return 1
  confirm Wareneingangsbuch dialog || return 1
  local id
  id=$(windows_named Wareneingangsbuch | tail -1)
  print_pdf "$OUT/wareneingangsbuch.pdf" "$DELIVERY_NOTE"
  answer_messages
  [ -n "$id" ] && dismiss "$id"
  return 0
}

# ------------------------------------------------------------ overview

# The executive overview from the task list: its window with the tree of
# the items on the left.
s_overview() {
  task "Chef" || return 1
  sleep 1.5
  shot "$CURRENT-fenster"
}

# The open items chosen in the tree: a click on its first folder, the
# ledger's folder ("Zavi-Daten") found by typing its first letter and
# opened with the right arrow, its item "OPs" found by typing its name.
# They come as a chart.
s_overview_items() {
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  click_at "$MAIN_ID" 420 121; sleep 0.8
  type_text Z; sleep 0.3; key Right; sleep 1
  type_text "OPs"
  sleep 3
}

# "Ansicht" – "Grafik" – "Liste": the open items as a list, then back as a
# bar chart ("2D-Balken").
s_overview_list() { menu alt+a g l && sleep 2; }
s_overview_chart() { menu alt+a g b && sleep 2; }

step "Start" s_start
step "Kennwort des Administrators" s_password
step "Neuen Mandant anlegen" s_new_company
step "Mandant anlegen" s_setup_intro
step "Name und Datei" s_setup_name
step "Anschrift" s_setup_address
step "Steuerberater" s_setup_next
step "Finanzamt" s_setup_tax_office
step "Versteuerung" s_setup_taxation
step "Kontenrahmen" s_setup_chart
step "Erstes Wirtschaftsjahr" s_setup_next
step "Zusammenfassung" s_setup_finish
step "Nach dem Anlegen" s_after_setup
step "Buchhaltung" s_ledger
step "Kunde" s_customer
step "Lieferant" s_supplier
step "Ausgangsrechnung" s_invoice
step "Neuanlage Offene Posten" s_invoice_item
step "Zahlung mit Skonto" s_payment
step "Ausgleich Offene Posten" s_payment_item
step "Offene Posten" s_open_items
step "Bankverbindung des Lieferanten" s_supplier_bank
step "Eingangsrechnung" s_purchase
step "Neuanlage Offene Posten (Lieferant)" s_purchase_item
step "Zahlungsverkehr" s_payments
step "Hausbank" s_house_bank
step "Vorschläge beim ersten Start" s_payments_intro
step "Zahlungsvorschläge erstellen" s_proposal
step "Zahlungen ausführen" s_execute
step "Kontoauszug einlesen" s_statement
step "Kontoauszug abgleichen" s_reconcile
step "Kassenbuch" s_cash_register
step "Belegart" s_voucher_type
step "Kassenzeilen" s_cash_lines
step "Buchungsübergabe" s_cash_posting
step "Kassenbericht" s_cash_report
step "Anlage" s_asset
step "Abschreibung buchen" s_depreciation
step "Anlagespiegel" s_schedule
step "DATEV-Export" s_datev
step "Auftragsbearbeitung" s_orders
step "Angebot" s_offer
step "Angebot: Artikel und Menge" s_offer_rows
step "Angebot speichern" s_save
step "Auftrag" s_order
step "Lieferschein" s_delivery_note
step "Rechnung" s_order_invoice
step "Rechnung endgültig drucken" s_final_print
step "Bestellwesen" s_purchasing
step "Bestellung" s_purchase_order
step "Bestellung: Artikel und Menge" s_purchase_rows
step "Bestellung speichern" s_save
step "Lagerzugang aus der Bestellung" s_goods_receipt
step "Lagerzugang endgültig drucken" s_receipt_print
step "Wareneingangsbuch" s_receipt_journal
step "Chefübersicht" s_overview
step "Chefübersicht: OPs als Grafik" s_overview_items
step "Chefübersicht: OPs als Liste" s_overview_list
step "Chefübersicht: OPs als Balken" s_overview_chart

echo
echo "Bilder: $OUT"
if [ ${#NOTES[@]} -gt 0 ]; then
  echo "Bitte ansehen:"
  printf '  %s\n' "${NOTES[@]}"
fi
if [ ${#FAILED[@]} -gt 0 ]; then
  echo "Fehlgeschlagene Schritte:"
  printf '  %s\n' "${FAILED[@]}"
  exit 1
fi
echo "Alle Schritte ausgeführt."
