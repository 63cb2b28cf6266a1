#!/usr/bin/env bash
# Walks the first use of the suite as a new user does, on a real X server:
# starts build/bin/wuxmain on a fresh data folder under Xvfb with a window
# manager, answers the first-start wizard, creates a company from a shipped
# chart of accounts, a customer and a supplier, keys an invoice and its
# payment with 2 % discount in the posting mask and opens the open items,
# all with xdotool keystrokes and clicks. Every step leaves a numbered
# screenshot; a step that fails is noted and the walk goes on to the end.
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
# from the picture: enabled captions are black, disabled ones grey.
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

# The newest window with that title, waited for up to STEP_TIMEOUT seconds;
# empty when none came.
wait_window() {
  local end=$((SECONDS + STEP_TIMEOUT)) id
  while [ $SECONDS -le $end ]; do
    id=$(windows_named "$1" | tail -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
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
  case $which in next) right=213 ;; finish) right=130 ;; esac
  read -r x y <<<"$(from_bottom_right "$id" "$right" 18)"
  if ! enabled_at "$id" "$x" "$y"; then
    fail "\"$([ "$which" = next ] && echo Weiter || echo Fertig stellen)\" ist gesperrt"
    return 1
  fi
  click_at "$id" "$x" "$y"
}

type_text() { xdotool type --delay 25 -- "$1"; }
key() { xdotool key --delay 60 "$@"; }
field() { click_at "$1" "$2" "$3"; sleep 0.1; key ctrl+a; type_text "$4"; }

# Message boxes carry the program's title; every one that is neither the
# first-start wizard nor the main window is a finding of the step: its
# picture is taken and it is answered with Enter.
answer_messages() {
  local id found=0
  for _ in 1 2 3 4; do
    sleep 0.4
    id=""
    for w in $(windows_named "$APP_TITLE") $(windows_named Kontora); do
      [ "$w" = "$START_ID" ] || [ "$w" = "$MAIN_ID" ] || id=$w
    done
    [ -z "$id" ] && break
    shot "$CURRENT-meldung"
    fail "Meldung, Bild $(printf %02d "$NUMBER")"
    focus "$id"
    key Return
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
    for w in $(windows_named "$APP_TITLE"); do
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
  [ -n "$MAIN_ID" ] || return 1
  focus "$MAIN_ID"
  click_at "$MAIN_ID" 45 84
  type_text "Finanzbuch"
  key Return
  sleep 1.5
  local title
  title=$(xdotool getwindowname "$MAIN_ID" 2>/dev/null)
  if [ "$title" = "$APP_TITLE" ]; then
    fail "die Aufgabenliste führt nicht zur Buchhaltung (das Fenster heißt weiter \"$title\")"
    return 0
  fi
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
