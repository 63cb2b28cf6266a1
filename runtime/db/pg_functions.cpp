// What a server database needs for the texts the layer writes: the text
// collation of key columns and the functions of the Jet dialect that the
// server lacks, under the names the Jet writer uses for SQLite too
// (sql_functions.cpp holds the SQLite side). Dates are Julian day numbers,
// as the server's 'J' format reads them; 0 is no date.
#include "db/pg_connection.h"

namespace qvx::db {

const std::vector<std::string>& pgSupportStatements()
{
    static const std::vector<std::string> kStatements = {
        // Without case, with accents; umlauts and ß among their base letters.
        "CREATE COLLATION IF NOT EXISTS qvxtext (provider = icu, locale = 'und-u-ks-level2', deterministic = false)",

        // \ and MOD: operands rounded to whole numbers (halves to even, as
        // the server rounds a double), the quotient cut toward zero.
        "CREATE OR REPLACE FUNCTION jet_idiv(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT a / b'",
        "CREATE OR REPLACE FUNCTION jet_idiv(a double precision, b double precision) RETURNS bigint LANGUAGE sql "
        "IMMUTABLE STRICT AS 'SELECT CAST(round(a) AS bigint) / CAST(round(b) AS bigint)'",
        "CREATE OR REPLACE FUNCTION jet_mod(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT a % b'",
        "CREATE OR REPLACE FUNCTION jet_mod(a double precision, b double precision) RETURNS bigint LANGUAGE sql "
        "IMMUTABLE STRICT AS 'SELECT CAST(round(a) AS bigint) % CAST(round(b) AS bigint)'",
        "CREATE OR REPLACE FUNCTION jet_int(a bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT AS 'SELECT a'",
        "CREATE OR REPLACE FUNCTION jet_int(a double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
        "STRICT AS 'SELECT floor(a)'",

        // Upper and lower case by ICU, whatever the collation of the value.
        "CREATE OR REPLACE FUNCTION jet_ucase(a text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT upper(a COLLATE \"und-x-icu\")'",
        "CREATE OR REPLACE FUNCTION jet_lcase(a text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT lower(a COLLATE \"und-x-icu\")'",
        "CREATE OR REPLACE FUNCTION jet_right(a text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT CASE WHEN n < 0 THEN NULL ELSE right(a, CAST(n AS integer)) END'",

        // Jet LIKE (db/text.h): the pattern becomes an anchored regular
        // expression, both sides lower case; the server's LIKE knows neither
        // [!...] nor # and refuses the text collation.
        R"(CREATE OR REPLACE FUNCTION jet_like(a text, p text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    -- Locals take the collation of the call (the text collation, which no
    -- regular expression accepts) unless they name one.
    pc text COLLATE "C" := p;
    r text COLLATE "C" := '^';
    i integer := 1;
    n integer := length(p);
    c text COLLATE "C";
    close integer;
    body text COLLATE "C";
BEGIN
    WHILE i <= n LOOP
        c := substr(pc, i, 1);
        IF c = '*' THEN
            r := r || '.*';
        ELSIF c = '?' THEN
            r := r || '.';
        ELSIF c = '#' THEN
            r := r || '[0-9]';
        ELSIF c = '[' AND strpos(substr(pc, i + 1), ']') > 0 THEN
            close := strpos(substr(pc, i + 1), ']');
            body := substr(pc, i + 1, close - 1);
            IF left(body, 1) = '!' THEN
                body := substr(body, 2);
                r := r || CASE WHEN body = '' THEN '.' ELSE '[^' || regexp_replace(body, '([\\^\[\]])', '\\\1', 'g') || ']' END;
            ELSE
                r := r || CASE WHEN body = '' THEN '(?!)' ELSE '[' || regexp_replace(body, '([\\^\[\]])', '\\\1', 'g') || ']' END;
            END IF;
            i := i + close;
        ELSIF c ~ '[[:alnum:]]' OR ascii(c) > 127 THEN
            r := r || c;
        ELSE
            r := r || '\' || c;
        END IF;
        i := i + 1;
    END LOOP;
    RETURN lower(a COLLATE "und-x-icu") ~ lower((r || '$') COLLATE "und-x-icu");
END
$$)",

        // Parts of a date: null for no date.
        "CREATE OR REPLACE FUNCTION jet_date(j double precision) RETURNS date LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT CASE WHEN j >= 1721426 AND j < 5373485 THEN to_date(CAST(CAST(floor(j) AS bigint) AS text), "
        "''J'') END'",
        "CREATE OR REPLACE FUNCTION jet_year(j double precision) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT CAST(extract(year FROM jet_date(j)) AS integer)'",
        "CREATE OR REPLACE FUNCTION jet_month(j double precision) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT CAST(extract(month FROM jet_date(j)) AS integer)'",
        "CREATE OR REPLACE FUNCTION jet_day(j double precision) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT CAST(extract(day FROM jet_date(j)) AS integer)'",
        // Sunday 1 to Saturday 7; day 0 of the Julian count was a Monday.
        "CREATE OR REPLACE FUNCTION jet_weekday(j double precision) RETURNS integer LANGUAGE sql IMMUTABLE STRICT "
        "AS 'SELECT CASE WHEN jet_date(j) IS NOT NULL THEN CAST((CAST(floor(j) AS bigint) % 7 + 1) % 7 + 1 AS "
        "integer) END'",
        "CREATE OR REPLACE FUNCTION jet_today() RETURNS bigint LANGUAGE sql STABLE "
        "AS 'SELECT CAST(to_char(current_date, ''J'') AS bigint)'",

        // Val: the number at the front of a text (blanks skipped), whole
        // without a point or exponent; numbers stay as they are. A numeric
        // result keeps the two apart (a real one carries a decimal place).
        "CREATE OR REPLACE FUNCTION jet_val(a bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT AS 'SELECT a'",
        "CREATE OR REPLACE FUNCTION jet_val(a double precision) RETURNS double precision LANGUAGE sql IMMUTABLE "
        "STRICT AS 'SELECT a'",
        R"(CREATE OR REPLACE FUNCTION jet_val(a text) RETURNS numeric LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    t text COLLATE "C" := a;
    digits text COLLATE "C" := '';
    c text COLLATE "C";
    point boolean := false;
    expo boolean := false;
    front text;
    v double precision;
BEGIN
    FOR i IN 1 .. length(t) LOOP
        c := substr(t, i, 1);
        CONTINUE WHEN c = ' ' OR c = E'	';
        IF c BETWEEN '0' AND '9' OR (c IN ('-', '+') AND (digits = '' OR right(digits, 1) = 'e')) THEN
            digits := digits || c;
        ELSIF c = '.' AND NOT point AND NOT expo THEN
            point := true;
            digits := digits || c;
        ELSIF c IN ('e', 'E') AND NOT expo AND digits <> '' THEN
            expo := true;
            digits := digits || 'e';
        ELSE
            EXIT;
        END IF;
    END LOOP;
    -- The longest number at the front, as strtod reads it.
    front := substring(digits from '^[+-]?(?:[0-9]+[.]?[0-9]*|[.][0-9]+)(?:e[+-]?[0-9]+)?');
    v := coalesce(CAST(front AS double precision), 0);
    IF NOT point AND NOT expo AND abs(v) < 9e15 THEN
        RETURN trunc(CAST(v AS numeric));
    END IF;
    RETURN round(CAST(v AS numeric), greatest(scale(CAST(v AS numeric)), 1));
END
$$)",

        // DateSerial: months and days outside their range roll over, years
        // 0-99 are taken as 1970-2069; null outside the years 1-9999.
        R"(CREATE OR REPLACE FUNCTION jet_dateserial(y bigint, m bigint, d bigint) RETURNS bigint LANGUAGE plpgsql
IMMUTABLE STRICT AS $$
DECLARE
    m0 bigint := m - 1;
    year bigint := y + CASE WHEN m0 >= 0 THEN m0 / 12 ELSE -((11 - m0) / 12) END;
    month bigint := ((m0 % 12) + 12) % 12 + 1;
    j bigint;
BEGIN
    IF year >= 0 AND year < 100 THEN
        year := CASE WHEN year < 70 THEN 2000 + year ELSE 1900 + year END;
    END IF;
    IF year < 1 OR year > 9999 THEN
        RETURN NULL;
    END IF;
    j := CAST(to_char(make_date(CAST(year AS integer), CAST(month AS integer), 1), 'J') AS bigint) + d - 1;
    IF j < 1721426 OR j > 5373484 THEN
        RETURN NULL;
    END IF;
    RETURN j;
END
$$)",
        "CREATE OR REPLACE FUNCTION jet_dateserial(y double precision, m double precision, d double precision) "
        "RETURNS bigint LANGUAGE sql IMMUTABLE STRICT AS "
        "'SELECT jet_dateserial(CAST(trunc(y) AS bigint), CAST(trunc(m) AS bigint), CAST(trunc(d) AS bigint))'",

        // Format (sql_functions.cpp, jetFormat): the named formats, a date
        // pattern of d, m and y for a day number, else a number pattern of
        // 0 # . , with a decimal comma and points between thousands. A text
        // that reads as a number is formatted as one, another stays as it is.
        R"(CREATE OR REPLACE FUNCTION jet_format_date(v double precision, pattern text) RETURNS text LANGUAGE plpgsql
IMMUTABLE STRICT AS $$
DECLARE
    pat text COLLATE "C" := pattern;
    p text COLLATE "C" := lower(pattern);
    d date := jet_date(v);
    out text COLLATE "C" := '';
    i integer := 1;
    run integer;
    c text COLLATE "C";
    months text[] := ARRAY['Januar', 'Februar', 'März', 'April', 'Mai', 'Juni', 'Juli', 'August', 'September',
                           'Oktober', 'November', 'Dezember'];
    shorts text[] := ARRAY['Jan', 'Feb', 'Mär', 'Apr', 'Mai', 'Jun', 'Jul', 'Aug', 'Sep', 'Okt', 'Nov', 'Dez'];
BEGIN
    IF v < 1 OR d IS NULL THEN
        RETURN '';
    END IF;
    WHILE i <= length(p) LOOP
        c := substr(p, i, 1);
        run := 1;
        WHILE i + run <= length(p) AND substr(p, i + run, 1) = c LOOP
            run := run + 1;
        END LOOP;
        IF c = 'y' THEN
            out := out || CASE WHEN run >= 4 THEN lpad(extract(year FROM d)::text, 4, '0')
                               ELSE lpad((extract(year FROM d)::integer % 100)::text, 2, '0') END;
        ELSIF c = 'm' THEN
            out := out || CASE WHEN run >= 4 THEN months[extract(month FROM d)::integer]
                               WHEN run = 3 THEN shorts[extract(month FROM d)::integer]
                               WHEN run = 2 THEN lpad(extract(month FROM d)::text, 2, '0')
                               ELSE extract(month FROM d)::text END;
        ELSIF c = 'd' THEN
            out := out || CASE WHEN run >= 2 THEN lpad(extract(day FROM d)::text, 2, '0') ELSE extract(day FROM d)::text END;
        ELSE
            out := out || substr(pat, i, run);
        END IF;
        i := i + run;
    END LOOP;
    RETURN out;
END
$$)",
        R"(CREATE OR REPLACE FUNCTION jet_format_number(v double precision, pattern text) RETURNS text LANGUAGE plpgsql
IMMUTABLE STRICT AS $$
DECLARE
    section text COLLATE "C" := split_part(pattern, ';', 1);
    first integer := 0;
    last integer := 0;
    core text COLLATE "C";
    point integer;
    intpart text COLLATE "C";
    fracpart text COLLATE "C";
    minint integer;
    maxfrac integer;
    minfrac integer;
    scaled double precision;
    digits text COLLATE "C";
    whole text COLLATE "C";
    frac text COLLATE "C";
    k integer;
BEGIN
    FOR i IN 1 .. length(section) LOOP
        IF strpos('0#.,', substr(section, i, 1)) > 0 THEN
            IF first = 0 THEN
                first := i;
            END IF;
            last := i;
        END IF;
    END LOOP;
    IF first = 0 THEN
        RETURN '';
    END IF;
    core := substr(section, first, last - first + 1);
    point := strpos(core, '.');
    intpart := CASE WHEN point = 0 THEN core ELSE substr(core, 1, point - 1) END;
    fracpart := CASE WHEN point = 0 THEN '' ELSE substr(core, point + 1) END;
    minint := length(intpart) - length(replace(intpart, '0', ''));
    maxfrac := length(fracpart);
    minfrac := length(fracpart) - length(replace(fracpart, '0', ''));
    -- Halves away from zero, as C's round of the double.
    scaled := abs(v) * power(10::double precision, maxfrac);
    scaled := CASE WHEN scaled - floor(scaled) >= 0.5 THEN floor(scaled) + 1 ELSE floor(scaled) END;
    digits := trunc(scaled::numeric)::text;
    IF length(digits) <= maxfrac THEN
        digits := lpad(digits, maxfrac + 1, '0');
    END IF;
    whole := substr(digits, 1, length(digits) - maxfrac);
    frac := right(digits, maxfrac);
    WHILE length(frac) > minfrac AND right(frac, 1) = '0' LOOP
        frac := left(frac, -1);
    END LOOP;
    WHILE length(whole) > 1 AND left(whole, 1) = '0' LOOP
        whole := substr(whole, 2);
    END LOOP;
    IF whole = '0' AND minint = 0 THEN
        whole := '';
    END IF;
    whole := lpad(whole, greatest(minint, length(whole)), '0');
    IF strpos(intpart, ',') > 0 THEN
        k := length(whole) - 3;
        WHILE k > 0 LOOP
            whole := left(whole, k) || '.' || substr(whole, k + 1);
            k := k - 3;
        END LOOP;
    END IF;
    RETURN CASE WHEN v < 0 AND scaled <> 0 THEN '-' ELSE '' END || substr(section, 1, first - 1) || whole ||
           CASE WHEN frac <> '' THEN ',' || frac ELSE '' END || substr(section, last + 1);
END
$$)",
        R"(CREATE OR REPLACE FUNCTION jet_format_value(v double precision, integral boolean, pattern text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    p text COLLATE "C" := lower(pattern);
BEGIN
    IF p = 'short date' THEN
        RETURN jet_format_date(v, 'dd.mm.yyyy');
    ELSIF p = 'fixed' THEN
        RETURN jet_format_number(v, '0.00');
    ELSIF p = 'standard' THEN
        RETURN jet_format_number(v, '#,##0.00');
    ELSIF p = '' OR p = 'general number' THEN
        -- Fifteen significant digits, as the server casts a double to numeric.
        RETURN replace(CASE WHEN integral THEN trunc(v::numeric)::text ELSE (v::numeric)::text END, '.', ',');
    ELSIF p !~ '[0#]' AND p ~ '[dmy]' THEN
        RETURN jet_format_date(v, pattern);
    END IF;
    RETURN jet_format_number(v, pattern);
END
$$)",
        "CREATE OR REPLACE FUNCTION jet_format(a bigint, p text) RETURNS text LANGUAGE sql IMMUTABLE "
        "AS 'SELECT CASE WHEN a IS NOT NULL THEN jet_format_value(a, true, coalesce(p, '''')) END'",
        "CREATE OR REPLACE FUNCTION jet_format(a double precision, p text) RETURNS text LANGUAGE sql IMMUTABLE "
        "AS 'SELECT CASE WHEN a IS NOT NULL THEN jet_format_value(a, false, coalesce(p, '''')) END'",
        "CREATE OR REPLACE FUNCTION jet_format(a numeric, p text) RETURNS text LANGUAGE sql IMMUTABLE "
        "AS 'SELECT CASE WHEN a IS NOT NULL THEN jet_format_value(a, scale(a) = 0, coalesce(p, '''')) END'",
        R"(CREATE OR REPLACE FUNCTION jet_format(a text, p text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN (a COLLATE "C") ~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$'
            THEN jet_format_value(CAST(a AS double precision), (a COLLATE "C") !~ '[.eE]', coalesce(p, ''))
            ELSE a END
$$)",

        // FIRST and LAST of a group: its first and last value that is not null.
        "CREATE OR REPLACE FUNCTION jet_pick_first(s anyelement, v anyelement) RETURNS anyelement LANGUAGE sql "
        "IMMUTABLE STRICT AS 'SELECT s'",
        "CREATE OR REPLACE FUNCTION jet_pick_last(s anyelement, v anyelement) RETURNS anyelement LANGUAGE sql "
        "IMMUTABLE STRICT AS 'SELECT v'",
        "CREATE OR REPLACE AGGREGATE jet_first(anyelement) (SFUNC = jet_pick_first, STYPE = anyelement)",
        "CREATE OR REPLACE AGGREGATE jet_last(anyelement) (SFUNC = jet_pick_last, STYPE = anyelement)",

        // Last: what is installed, so that later connections (also of users
        // who may not create in the schema) find it done.
        "CREATE OR REPLACE FUNCTION qvx_support_version() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT " +
            std::to_string(kPgSupportVersion) + "'",
    };
    return kStatements;
}

}  // namespace qvx::db
