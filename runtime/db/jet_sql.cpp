/*
 * Turns a Jet SQL statement, or a bare condition, into SQL for SQLite or PostgreSQL. The text is
 * first cut into tokens, Parser builds a tree from them by recursive descent, and Writer walks the
 * tree and writes one or more statements. Tables, foreign files and the rowid table are gathered
 * while the text is written, so they are complete only after that. All three steps report errors
 * through one Failer, which throws a JetSqlError and ends the translation. Failer keeps a view of
 * the caller's text, which therefore has to live as long as the translation runs.
 */
#include "db/jet_sql.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "utils/date.h"
#include "utils/strings.h"

namespace qvx {

// The message for the user holds the reason and a copy of the whole statement; m_reason keeps the
// reason alone for callers that show the statement in another way or not at all.
JetSqlError::JetSqlError(const std::string& reason, std::string_view statement)
    : std::runtime_error("SQL-Anweisung nicht lesbar: " + reason + " in \"" + std::string(statement) + "\""),
      m_reason(reason)
{
}

namespace {

// The text between two quote characters, an inner one doubled: SQL's string
// literals and quoted names alike.
std::string enclosed(std::string_view text, char quote)
{
    // The reserved size is exact for a text without inner quotes; with them the string grows as
    // needed.
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (size_t from = 0;;) {
        const size_t at = text.find(quote, from);
        if (at == std::string_view::npos) {
            out.append(text.substr(from));
            break;
        }
        // Copies up to and including the quote that was found, then writes it a second time.
        // O'Neil with single quotes becomes 'O''Neil'; the search goes on behind the original
        // quote, so the added one is not found again.
        out.append(text.substr(from, at + 1 - from));
        out += quote;
        from = at + 1;
    }
    out += quote;
    return out;
}

}  // namespace

// For values. Names need quoteIdent, because a single-quoted text is a string literal to the
// database.
std::string jetQuote(std::string_view text) { return enclosed(text, '\''); }

// For table, column and alias names. The quoting lets names with blanks, umlauts or the spelling
// of a keyword through unchanged.
std::string quoteIdent(std::string_view name) { return enclosed(name, '"'); }

}  // namespace qvx

namespace {

using qvx::JetForeignFile;
using qvx::JetSqlError;
using qvx::JetStatementKind;
using qvx::quoteIdent;

// Table names and qualifiers are compared without regard to case, so that a.x finds a table
// written as A in FROM.
bool sameName(std::string_view a, std::string_view b) { return qvx::compareNoCase(a, b) == 0; }

std::string sqlString(std::string_view text)
{
    return qvx::jetQuote(text);  // SQLite and Jet write single-quoted strings alike
}

// ---------------------------------------------------------------- tokens

enum class T { End, Ident, Bracket, Number, String, Date, Param, Op, LParen, RParen, Comma, Dot, Semi };

// One lexical unit. The fields beyond kind, text and pos are filled for one kind each: upper for
// Ident, param for Param, where numbers start at 1 and 0 means no parameter.
struct Token {
    T kind = T::End;
    std::string text;   // identifier, number, string value, operator; date: the day number
    std::string upper;  // Ident: upper case
    size_t pos = 0;
    int param = 0;
};

// Bytes from 0x80 up count as letters, which keeps the bytes of a UTF-8 umlaut inside one name.
// The parameter is unsigned because std::isalpha is undefined for negative values.
bool identStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool identPart(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Carries the statement text to wherever an error is found, so that the parser and the writer need
// not pass it along. It does not copy the text; the exception does.
class Failer {
public:
    explicit Failer(std::string_view statement) : m_statement(statement) {}
    [[noreturn]] void fail(const std::string& reason, size_t pos) const
    {
        // Positions are byte offsets from 0 inside the code and are shown counting from 1.
        throw JetSqlError(reason + " (Stelle " + std::to_string(pos + 1) + ")", m_statement);
    }
    // For errors found while writing: the nodes of an expression carry no position, so the message
    // has to do without one.
    [[noreturn]] void fail(const std::string& reason) const { throw JetSqlError(reason, m_statement); }

private:
    std::string_view m_statement;
};

// #m/d/y# or #y-m-d# as a Julian day number.
std::string dateLiteral(std::string_view body, size_t pos, const Failer& f)
{
    // Holds the three numbers in the order they were written; which of them is the year is decided
    // by the separator once all are read.
    std::vector<long> parts;
    char sep = 0;
    size_t i = 0;
    while (i < body.size() && body[i] == ' ') ++i;
    while (i < body.size() && parts.size() < 3) {
        size_t start = i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i;
        // Refuses a missing number and one of more than four digits. The limit also keeps strtol
        // from overflowing and lets the year fit the WORD it is cast to below.
        if (i == start || i - start > 4) f.fail("Datum #" + std::string(body) + "# nicht lesbar", pos);
        parts.push_back(std::strtol(std::string(body.substr(start, i - start)).c_str(), nullptr, 10));
        // The character after the first number becomes the separator for the whole date.
        if (parts.size() == 1 && i < body.size()) sep = body[i];
        if (parts.size() < 3) {
            // The second separator must equal the first, so #3/15-2024# is refused, as is anything
            // other than a slash or a hyphen.
            if (i >= body.size() || body[i] != sep || (sep != '/' && sep != '-'))
                f.fail("Datum #" + std::string(body) + "# nicht lesbar", pos);
            ++i;
        } else if (parts.size() == 3 && sep == '-' && i - start > 2) {
            // In the year-first form the last number is the day and has at most two digits.
            // Without this check 2024-1-012 would pass as the 12th, and 3-5-2024 would be reported
            // as a date that does not exist instead of one that cannot be read.
            f.fail("Datum #" + std::string(body) + "# nicht lesbar", pos);
        }
    }
    while (i < body.size() && body[i] == ' ') ++i;
    // The result is a whole day number and has no place for a time, so #3/15/2024 10:30# is
    // refused rather than cut short.
    if (i < body.size()) f.fail("Uhrzeit oder Zusatz im Datum #" + std::string(body) + "# nicht unterstützt", pos);
    // Reached with fewer than three numbers when the text ends early: an empty body gives none,
    // and 3/15/ gives two because the loop stops at the end of the body.
    if (parts.size() != 3) f.fail("Datum #" + std::string(body) + "# nicht lesbar", pos);
    long y, m, d;
    // With slashes the month comes first: 3/4/2024 is the 4th of March, whatever the user's
    // locale.
    if (sep == '/') {
        m = parts[0];
        d = parts[1];
        y = parts[2];
    } else {
        y = parts[0];
        m = parts[1];
        d = parts[2];
    }
    // Has to come before the range check and the conversion, or 98 would be taken as the year 98.
    // It applies to both notations.
    if (y < 100) y = qvx::expandTwoDigitYear(static_cast<int>(y));
    // The casts to BYTE drop high bits, so a day of 257 would turn into 1. That is why the next
    // condition tests the long values first and asks DateIsValid, which sees only the cast ones,
    // last.
    tagKDATE date{static_cast<BYTE>(d), static_cast<BYTE>(m), static_cast<WORD>(y)};
    if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1 || y > 9999 || !DateIsValid(&date))
        f.fail("Datum #" + std::string(body) + "# gibt es nicht", pos);
    // The day number is written as plain digits, so a date literal ends up in the SQL as an
    // integer and compares as one.
    return std::to_string(DateToJulian(&date));
}

// Cuts the whole statement into tokens before parsing starts. An unknown character, an open
// string, an open bracket or an unreadable date therefore fails here, even if an earlier part of
// the statement has a syntax error as well.
std::vector<Token> tokenize(std::string_view s, const Failer& f)
{
    std::vector<Token> out;
    // Counts the question marks in the order of the text. A question mark inside a string or a
    // bracketed name is consumed with that token and takes no number.
    int params = 0;
    size_t i = 0;
    // Serves the tokens without an upper-case form; identifiers build their token themselves,
    // since the parser compares keywords with upper.
    auto push = [&](T kind, std::string text, size_t pos) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.pos = pos;
        out.push_back(std::move(t));
    };
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // Start of the token, kept for error messages while i moves on.
        size_t pos = i;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (identStart(c)) {
            while (i < s.size() && identPart(static_cast<unsigned char>(s[i]))) ++i;
            // The dollar sign stays part of the name here and is removed by function(), so that
            // Left$ and Left lead to the same entry.
            if (i < s.size() && s[i] == '$') ++i;  // Left$(...)
            Token t;
            t.kind = T::Ident;
            t.text = std::string(s.substr(pos, i - pos));
            // The spelling in text stays as typed and is what names are written with; upper serves
            // only for comparing.
            t.upper = qvx::asciiUpper(t.text);
            t.pos = pos;
            out.push_back(std::move(t));
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && s[i] == '.') {
                ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            // An exponent is taken only if a digit follows, with or without a sign. In 1e the
            // letter is left standing and runs into the next check.
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                size_t e = i + 1;
                if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
                if (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) {
                    i = e;
                    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            // Refuses 12abc, which would otherwise become the number 12 followed by a name and
            // could pass as a value with an alias.
            if (i < s.size() && identStart(static_cast<unsigned char>(s[i])))
                f.fail("Zahl und Name ohne Trennung", pos);
            push(T::Number, std::string(s.substr(pos, i - pos)), pos);
        } else if (c == '\'' || c == '"') {
            // Both quote characters enclose a string; a double-quoted text is a value here, not a
            // name as in standard SQL. The other quote character may appear inside without
            // doubling.
            std::string value;
            ++i;
            for (;;) {
                if (i >= s.size()) f.fail("Zeichenkette nicht abgeschlossen", pos);
                if (static_cast<unsigned char>(s[i]) == c) {
                    // Two closing quotes in a row stand for one in the value: 'a''b' gives a'b.
                    // The parser quotes the value anew, so the token holds the bare text.
                    if (i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == c) {
                        value += s[i];
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s[i++];
            }
            push(T::String, std::move(value), pos);
        } else if (c == '[') {
            // The name reaches to the next closing bracket, with no way to write one inside it.
            // The brackets are dropped and the token gets its own kind, so [Order] is a name
            // although ORDER is reserved. Empty brackets fail with the same message as unclosed
            // ones.
            size_t close = s.find(']', i + 1);
            if (close == std::string_view::npos || close == i + 1) f.fail("Name in [] nicht abgeschlossen", pos);
            push(T::Bracket, std::string(s.substr(i + 1, close - i - 1)), pos);
            i = close + 1;
        } else if (c == '#') {
            size_t close = s.find('#', i + 1);
            if (close == std::string_view::npos) f.fail("Datum ohne abschließendes #", pos);
            // The position passed on is that of the opening #, so errors inside the date point to
            // its beginning.
            push(T::Date, dateLiteral(s.substr(i + 1, close - i - 1), pos, f), pos);
            i = close + 1;
        } else if (c == '?') {
            push(T::Param, "?", pos);
            // The number is fixed here and written out explicitly later. That allows the writer to
            // move a parameter or repeat it: SELECT TOP ? * FROM t WHERE a = ? puts ?2 into WHERE
            // and ?1 into the LIMIT behind it.
            out.back().param = ++params;
            ++i;
        } else if (c == '(') {
            push(T::LParen, "(", pos), ++i;
        } else if (c == ')') {
            push(T::RParen, ")", pos), ++i;
        } else if (c == ',') {
            push(T::Comma, ",", pos), ++i;
        } else if (c == '.') {
            push(T::Dot, ".", pos), ++i;
        } else if (c == ';') {
            push(T::Semi, ";", pos), ++i;
        } else if (c == '<' || c == '>' || c == '!') {
            std::string op(1, static_cast<char>(c));
            ++i;
            // Takes the second character of <=, >=, != and <>. The last is allowed only after <,
            // so >> stays two tokens.
            if (i < s.size() && (s[i] == '=' || (c == '<' && s[i] == '>'))) op += s[i++];
            if (op == "!") f.fail("Zeichen '!' unerwartet", pos);
            // Both spellings of "not equal" become <>, which leaves the parser and the writer one
            // form to know.
            push(T::Op, op == "!=" ? "<>" : op, pos);
        } else if (std::string_view("=+-*/\\&^").find(static_cast<char>(c)) != std::string_view::npos) {
            // The operator ^ is let through although it is not supported, because unary() then
            // names it in its message.
            push(T::Op, std::string(1, static_cast<char>(c)), pos);
            ++i;
        } else {
            f.fail(std::string("Zeichen '") + static_cast<char>(c) + "' unerwartet", pos);
        }
    }
    // The End token is always there, even for an empty text. peek() and next() rely on it: the
    // list has at least one element and reading stops on this one.
    push(T::End, "", s.size());
    return out;
}

// ---------------------------------------------------------------- syntax tree

struct Select;

// One node for all kinds of expression; kind says which fields count. It has no default, so nodes
// are to be made with makeExpr, which sets it.
struct Expr {
    enum Kind { Lit, Param, Column, Star, Unary, Binary, Like, IsNull, Between, In, Exists, Func, Sub } kind;
    std::string text;  // Lit: SQLite text; Column: name; Star: qualifier; Unary/Binary: operator; Func: name
    std::string qual;  // Column: qualifier
    int param = 0;
    bool negated = false;
    // The operands in the order of the text: for Like the value and the pattern, for Between the
    // value and both bounds, for In the value and then the list. In with a sub-query has the value
    // alone here and the query in sub.
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Select> sub;
    // Defined further down, behind Select: a unique_ptr to Select can only be destroyed where that
    // type is complete.
    ~Expr();
};
using ExprP = std::unique_ptr<Expr>;

// Leaves the operands to the caller, who adds as many as the kind needs; the writer indexes args
// without checking their number.
ExprP makeExpr(Expr::Kind kind, std::string text = {})
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = std::move(text);
    return e;
}

// A node of a FROM tree. Table uses name, alias and file; Subquery uses sub and alias, which the
// parser insists on; Join uses joinType, left, right and on, and has neither name nor alias.
struct TableRef {
    enum Kind { Table, Subquery, Join } kind = Table;
    std::string name, alias;
    bool hasFile = false;
    JetForeignFile file;
    std::unique_ptr<Select> sub;
    // INNER, LEFT or RIGHT in upper case; a bare JOIN is stored as INNER.
    std::string joinType;
    std::unique_ptr<TableRef> left, right;
    ExprP on;

    // The name by which columns are qualified.
    const std::string& refName() const { return alias.empty() ? name : alias; }
};
using TableRefP = std::unique_ptr<TableRef>;

struct SelectItem {
    ExprP expr;
    std::string alias;
};

// One SELECT without the parts that belong to a whole UNION. An empty into means no INTO clause,
// and a null where, having or top means the clause is absent.
struct SelectCore {
    bool distinct = false, distinctRow = false;
    ExprP top;
    std::vector<SelectItem> items;
    std::string into;
    bool intoHasFile = false;
    JetForeignFile intoFile;
    // The entries separated by commas; each may be a tree of joins.
    std::vector<TableRefP> from;
    ExprP where, having;
    std::vector<ExprP> groupBy;
};

struct OrderItem {
    ExprP expr;
    bool desc = false;
};

// One or more cores joined by set operators, of which there is one fewer than cores. ORDER BY
// stands here because it sorts the combined result.
struct Select {
    std::vector<SelectCore> cores;
    std::vector<std::string> setOps;  // between cores: "UNION" or "UNION ALL"
    std::vector<OrderItem> orderBy;
};

// Frees the operands without recursion: a long chain of AND, OR or + is a
// tree as deep as the chain is long.
Expr::~Expr()
{
    // Each node taken off the list hands its operands over before it is destroyed, so its own
    // destructor finds nothing left to free. Sub-queries are still freed by recursion, whose depth
    // the parser limits with kMaxNesting.
    std::vector<ExprP> todo;
    auto take = [&todo](std::vector<ExprP>& from) {
        for (ExprP& a : from)
            if (a) todo.push_back(std::move(a));
    };
    take(args);
    while (!todo.empty()) {
        ExprP e = std::move(todo.back());
        todo.pop_back();
        take(e->args);
    }
}

// One column = value of an UPDATE. An empty qual means the column was named without its table. pos
// is kept because errors about the target table show up in the writer, where the tokens are gone.
struct Assignment {
    std::string qual, column;
    ExprP value;
    size_t pos = 0;
};

// The result of the parser for all statement kinds; kind tells which fields are filled. An INSERT
// has either select or values, and DROP TABLE needs the table name alone.
struct Statement {
    JetStatementKind kind = JetStatementKind::Select;
    std::unique_ptr<Select> select;
    // INSERT INTO / DROP TABLE target
    std::string table;
    bool hasFile = false;
    JetForeignFile file;
    std::vector<std::string> columns;
    std::vector<ExprP> values;
    // UPDATE / DELETE
    std::vector<TableRefP> from;
    std::vector<Assignment> sets;
    std::vector<ExprP> deleteTargets;
    ExprP where;
};

const std::set<std::string> kReserved = {
    "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "UNION", "ALL", "DISTINCT",
    "DISTINCTROW", "TOP", "PERCENT", "INTO", "IN", "AS", "ON", "JOIN", "INNER", "LEFT", "RIGHT",
    "OUTER", "FULL", "AND", "OR", "NOT", "LIKE", "IS", "NULL", "BETWEEN", "EXISTS", "INSERT",
    "UPDATE", "DELETE", "SET", "VALUES", "DROP", "TABLE", "ASC", "DESC", "MOD", "TRUE", "FALSE",
    "XOR", "EQV", "IMP"};

// Names as function() stores them, upper case and without a dollar sign. A select list that uses
// one of them gets no rowid column and no DISTINCTROW key, since its rows no longer stand for
// single table rows.
const std::set<std::string> kAggregates = {"SUM", "AVG", "MIN", "MAX", "COUNT", "FIRST", "LAST"};

// ---------------------------------------------------------------- parser

// How deeply parentheses, sub-queries and chains of NOT or unary minus may
// nest: the parser and the writer recurse once per level, and a filter text
// typed by a user must not exhaust the stack.
constexpr int kMaxNesting = 200;
// How deep an expression tree may be, long chains of AND, OR or + included:
// SQLite's own limit, so that no text SQLite could run is refused.
constexpr int kMaxTreeDepth = 1000;
// How deeply BETWEEN may nest in the operands of another BETWEEN: its
// translation writes every operand twice.
constexpr int kMaxBetweenNesting = 8;
// Used by the parser and by both depth checks of the writer, so the user reads the same text
// whichever limit was hit.
const char* const kTooDeep = "Der SQL-Text ist zu tief verschachtelt";

// Reads the tokens from front to back with a little lookahead and no backtracking. Each method
// expects to stand on the first token of its construct and leaves the position behind the last one
// it used.
class Parser {
public:
    Parser(std::vector<Token> tokens, const Failer& f) : m_t(std::move(tokens)), m_f(f) {}

    Statement statement()
    {
        Statement st;
        if (isKw("SELECT")) {
            st.select = select();
            // The word INTO stands behind the select list, so the kind is known only after the
            // query has been read.
            st.kind = st.select->cores[0].into.empty() ? JetStatementKind::Select : JetStatementKind::SelectInto;
        } else if (isKw("INSERT")) {
            insert(st);
        } else if (isKw("UPDATE")) {
            update(st);
        } else if (isKw("DELETE")) {
            deleteStatement(st);
        } else if (isKw("DROP")) {
            next();
            expectKw("TABLE");
            st.kind = JetStatementKind::DropTable;
            st.table = name("Tabellenname");
        } else {
            fail("Anweisung muss mit SELECT, INSERT, UPDATE, DELETE oder DROP beginnen");
        }
        // One semicolon may close the statement. Anything after it is an error, so a text with two
        // statements is refused as a whole.
        if (peek().kind == T::Semi) next();
        if (peek().kind != T::End) fail("'" + peek().text + "' unerwartet");
        return st;
    }

    // A condition alone, as it follows WHERE.
    ExprP condition()
    {
        // Uses the same grammar as WHERE inside a statement, so a filter accepts what a query
        // accepts, sub-queries included.
        ExprP e = expr();
        if (peek().kind == T::Semi) next();
        if (peek().kind != T::End) fail("'" + peek().text + "' unerwartet");
        return e;
    }

private:
    const Token& peek(size_t ahead = 0) const
    {
        // Looking beyond the end yields the End token, which spares callers with a lookahead of 1
        // or 2 a length check.
        size_t i = std::min(m_i + ahead, m_t.size() - 1);
        return m_t[i];
    }
    const Token& next()
    {
        const Token& t = m_t[m_i];
        // Does not step past the End token. The reference returned stays valid while the parser
        // lives, because the token list is not changed after construction.
        if (m_i + 1 < m_t.size()) ++m_i;
        return t;
    }
    bool isKw(const char* kw, size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        // Bracketed names and strings are other kinds of token, so [Select] or 'SELECT' is not
        // taken for the keyword.
        return t.kind == T::Ident && t.upper == kw;
    }
    bool acceptKw(const char* kw)
    {
        if (!isKw(kw)) return false;
        next();
        return true;
    }
    void expectKw(const char* kw)
    {
        if (!acceptKw(kw)) fail(std::string(kw) + " erwartet");
    }
    bool isOp(const char* op) const { return peek().kind == T::Op && peek().text == op; }
    void expect(T kind, const char* what)
    {
        if (peek().kind != kind) fail(std::string(what) + " erwartet");
        next();
    }
    [[noreturn]] void fail(const std::string& reason) const { m_f.fail(reason, peek().pos); }

    // One level of nesting for the length of a scope.
    struct Nesting {
        // Kept on the stack by the methods that recurse, so that the depth falls again on every
        // way out. The 201st level fails; the parse ends there and the parser is not used further.
        explicit Nesting(Parser& p) : p(p)
        {
            if (++p.m_depth > kMaxNesting) p.fail(kTooDeep);
        }
        ~Nesting() { --p.m_depth; }
        Parser& p;
    };

    bool isName(size_t ahead = 0) const
    {
        const Token& t = peek(ahead);
        // A bracketed name may be any text, a plain one must not be reserved. This is what keeps
        // WHERE in "FROM a WHERE" from being read as an alias of a.
        return t.kind == T::Bracket || (t.kind == T::Ident && !kReserved.count(t.upper));
    }
    std::string name(const char* what)
    {
        if (!isName()) fail(std::string(what) + " erwartet");
        return next().text;
    }

    // An alias after AS, or a plain name standing in its place.
    std::string optionalAlias()
    {
        if (acceptKw("AS")) return name("Aliasname");
        if (isName()) return next().text;
        return {};
    }

    void optionalFile(bool& hasFile, JetForeignFile& file)
    {
        // IN after a table name introduces another database file only if a string or a parameter
        // follows. Otherwise no token is consumed and hasFile keeps its value.
        if (!isKw("IN")) return;
        // Refers into the token list, so it still denotes the file token after both calls of
        // next() below.
        const Token& t = peek(1);
        if (t.kind != T::String && t.kind != T::Param) return;
        next();
        next();
        hasFile = true;
        if (t.kind == T::String) {
            if (t.text.empty()) fail("Dateiname nach IN ist leer");
            file.path = t.text;
        } else {
            // The path is not known during translation when it is a parameter; the file is then
            // identified by the parameter's number, and path stays empty.
            file.param = t.param;
        }
    }

    // ---- statements

    std::unique_ptr<Select> select()
    {
        // Counts one level for each query, which covers sub-queries in FROM, in IN and in EXISTS
        // alike.
        Nesting level(*this);
        auto s = std::make_unique<Select>();
        s->cores.push_back(core(true));
        while (acceptKw("UNION")) {
            // The operator is stored before the core that follows it, so setOps[i] stands between
            // cores i and i + 1.
            s->setOps.push_back(acceptKw("ALL") ? "UNION ALL" : "UNION");
            s->cores.push_back(core(false));
        }
        if (acceptKw("ORDER")) {
            expectKw("BY");
            do {
                OrderItem item;
                item.expr = expr();
                // ASC is the default and is only consumed, not stored.
                if (acceptKw("DESC")) item.desc = true;
                else acceptKw("ASC");
                s->orderBy.push_back(std::move(item));
            } while (acceptComma());
        }
        return s;
    }

    bool acceptComma()
    {
        if (peek().kind != T::Comma) return false;
        next();
        return true;
    }

    // Reads the clauses in their fixed order; one in the wrong place is left unread and reported
    // by the caller as unexpected. The flag first is false behind UNION, where TOP is refused
    // because it is written as one LIMIT for the whole result.
    SelectCore core(bool first)
    {
        SelectCore c;
        expectKw("SELECT");
        if (acceptKw("DISTINCTROW")) c.distinctRow = true;
        else if (acceptKw("DISTINCT")) c.distinct = true;
        else acceptKw("ALL");
        if (isKw("TOP")) {
            if (!first) fail("TOP nur im ersten Teil einer UNION");
            next();
            const Token& n = peek();
            // Only digits count as a number here: 10.5 and 1e3 are number tokens too but are
            // refused.
            if (n.kind == T::Number && n.text.find_first_not_of("0123456789") == std::string::npos) {
                c.top = makeExpr(Expr::Lit, n.text);
            } else if (n.kind == T::Param) {
                c.top = makeExpr(Expr::Param);
                c.top->param = n.param;
            } else {
                fail("Anzahl nach TOP erwartet");
            }
            next();
            if (isKw("PERCENT")) fail("TOP ... PERCENT wird nicht unterstützt");
        }
        do {
            SelectItem item;
            if (isOp("*")) {
                // A star alone becomes a Star node with empty text, whereas A.* comes out of
                // expr() with A as its text. Neither can take an alias.
                next();
                item.expr = makeExpr(Expr::Star);
            } else {
                item.expr = expr();
                if (item.expr->kind != Expr::Star) item.alias = optionalAlias();
            }
            c.items.push_back(std::move(item));
        } while (acceptComma());
        if (acceptKw("INTO")) {
            c.into = name("Tabellenname nach INTO");
            optionalFile(c.intoHasFile, c.intoFile);
        }
        if (acceptKw("FROM")) c.from = fromList();
        if (acceptKw("WHERE")) c.where = expr();
        if (acceptKw("GROUP")) {
            expectKw("BY");
            do c.groupBy.push_back(expr());
            while (acceptComma());
        }
        if (acceptKw("HAVING")) c.having = expr();
        return c;
    }

    void insert(Statement& st)
    {
        next();
        expectKw("INTO");
        st.kind = JetStatementKind::Insert;
        st.table = name("Tabellenname");
        optionalFile(st.hasFile, st.file);
        // An opening parenthesis after the table may start a column list or a query. One token of
        // lookahead decides: INSERT INTO t (SELECT ...) is left to the branch for queries below.
        if (peek().kind == T::LParen && !isKw("SELECT", 1)) {
            next();
            do st.columns.push_back(name("Spaltenname"));
            while (acceptComma());
            expect(T::RParen, "')'");
        }
        if (acceptKw("VALUES")) {
            expect(T::LParen, "'('");
            do st.values.push_back(expr());
            while (acceptComma());
            expect(T::RParen, "')'");
            // Without a column list the number of values cannot be checked here and is left to the
            // database.
            if (!st.columns.empty() && st.columns.size() != st.values.size())
                fail("Anzahl der Werte passt nicht zu den Spalten");
        } else if (isKw("SELECT")) {
            st.select = select();
            if (!st.select->cores[0].into.empty()) fail("INTO in INSERT ... SELECT");
        } else if (peek().kind == T::LParen && isKw("SELECT", 1)) {
            next();
            st.select = select();
            expect(T::RParen, "')'");
        } else {
            fail("VALUES oder SELECT erwartet");
        }
    }

    void update(Statement& st)
    {
        next();
        st.kind = JetStatementKind::Update;
        st.from = fromList();
        expectKw("SET");
        do {
            Assignment a;
            a.pos = peek().pos;
            a.column = name("Spaltenname");
            // The first name turns out to be the table only when a dot follows, so it is moved to
            // qual and the column is read after it.
            if (peek().kind == T::Dot) {
                next();
                a.qual = a.column;
                a.column = name("Spaltenname");
            }
            if (!isOp("=")) fail("'=' erwartet");
            next();
            a.value = expr();
            st.sets.push_back(std::move(a));
        } while (acceptComma());
        if (acceptKw("WHERE")) st.where = expr();
    }

    void deleteStatement(Statement& st)
    {
        next();
        st.kind = JetStatementKind::Delete;
        acceptKw("DISTINCTROW");
        // The part before FROM is optional: DELETE FROM t, DELETE * FROM t and DELETE A.* FROM A
        // INNER JOIN B ... are all accepted.
        if (!isKw("FROM")) {
            do {
                if (isOp("*")) {
                    next();
                    st.deleteTargets.push_back(makeExpr(Expr::Star));
                } else {
                    // Reads A.* as a star with qualifier and A.Id as a qualified column. Both name
                    // the table to delete from, and the column itself is ignored later; an
                    // unqualified column names no table and is refused.
                    ExprP e = primary();
                    if (e->kind != Expr::Star && !(e->kind == Expr::Column && !e->qual.empty()))
                        fail("Tabelle.* vor FROM erwartet");
                    st.deleteTargets.push_back(std::move(e));
                }
            } while (acceptComma());
        }
        expectKw("FROM");
        st.from = fromList();
        if (acceptKw("WHERE")) st.where = expr();
    }

    // ---- FROM

    std::vector<TableRefP> fromList()
    {
        std::vector<TableRefP> list;
        do list.push_back(joined());
        while (acceptComma());
        return list;
    }

    // Builds a left-deep tree: A JOIN B ON x JOIN C ON y has the join of A and B as its left side.
    // The loop needs no recursion for a long chain; a join on the right side comes from
    // parentheses.
    TableRefP joined()
    {
        TableRefP left = tablePrimary();
        for (;;) {
            std::string type;
            if (isKw("INNER") && isKw("JOIN", 1)) type = "INNER";
            else if ((isKw("LEFT") || isKw("RIGHT")) && (isKw("JOIN", 1) || (isKw("OUTER", 1) && isKw("JOIN", 2))))
                type = peek().upper;
            else if (isKw("JOIN")) type = "INNER";
            else break;
            // Steps over INNER, LEFT or RIGHT. After it a possible OUTER and then JOIN remain,
            // which is the same for all forms.
            if (!isKw("JOIN")) next();
            acceptKw("OUTER");
            expectKw("JOIN");
            auto j = std::make_unique<TableRef>();
            j->kind = TableRef::Join;
            j->joinType = type;
            j->left = std::move(left);
            j->right = tablePrimary();
            expectKw("ON");
            j->on = expr();
            left = std::move(j);
        }
        return left;
    }

    // Parentheses hold either a sub-query or a nested join. For a join they are not stored, since
    // the shape of the tree already says what they said.
    TableRefP tablePrimary()
    {
        if (peek().kind == T::LParen) {
            // Needed here because a row of opening parentheses in FROM recurses through joined()
            // without passing expr() or select().
            Nesting level(*this);
            next();
            if (isKw("SELECT")) {
                auto t = std::make_unique<TableRef>();
                t->kind = TableRef::Subquery;
                t->sub = select();
                expect(T::RParen, "')'");
                t->alias = optionalAlias();
                // The writer puts AS and the alias behind every sub-query in FROM, so there has to
                // be one.
                if (t->alias.empty()) fail("Unterabfrage in FROM braucht einen Aliasnamen");
                return t;
            }
            TableRefP inner = joined();
            expect(T::RParen, "')'");
            return inner;
        }
        auto t = std::make_unique<TableRef>();
        t->name = name("Tabellenname");
        optionalFile(t->hasFile, t->file);
        t->alias = optionalAlias();
        return t;
    }

    // ---- expressions, Jet precedence from low to high:
    // OR, AND, NOT, comparison/LIKE/IS/BETWEEN/IN, &, + -, MOD, \, * /, unary -

    ExprP expr()
    {
        // Every parenthesis, function argument and list element comes back through here, so one
        // counter at this place limits them all.
        Nesting level(*this);
        return orExpr();
    }

    // Takes both operands over. The callers pass the tree built so far as the left one, which
    // makes operators of equal rank group from the left: a - b - c is (a - b) - c.
    ExprP binary(std::string op, ExprP l, ExprP r)
    {
        auto e = makeExpr(Expr::Binary, std::move(op));
        e->args.push_back(std::move(l));
        e->args.push_back(std::move(r));
        return e;
    }

    // The lowest rank. The chain is a loop, so a thousand conditions joined by OR use one level of
    // nesting in the parser; the depth of the resulting tree is checked by the writer.
    ExprP orExpr()
    {
        ExprP l = andExpr();
        while (acceptKw("OR")) l = binary("OR", std::move(l), andExpr());
        // These words are reserved but not translated; naming them gives a clearer message than an
        // unexpected token.
        if (isKw("XOR") || isKw("EQV") || isKw("IMP")) fail("Operator " + peek().upper + " wird nicht unterstützt");
        return l;
    }

    ExprP andExpr()
    {
        ExprP l = notExpr();
        while (acceptKw("AND")) l = binary("AND", std::move(l), notExpr());
        return l;
    }

    ExprP notExpr()
    {
        // NOT ranks below the comparisons, so NOT a = 1 negates the whole comparison. The method
        // calls itself for NOT NOT a, and each of them counts as a level.
        if (acceptKw("NOT")) {
            Nesting level(*this);
            auto e = makeExpr(Expr::Unary, "NOT");
            e->args.push_back(notExpr());
            return e;
        }
        return comparison();
    }

    // Reads at most one comparison. In a = b = c the second equals sign is left over and ends up
    // as an unexpected token.
    ExprP comparison()
    {
        ExprP l = concat();
        if (peek().kind == T::Op && (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">="))) {
            std::string op = next().text;
            return binary(op, std::move(l), concat());
        }
        if (acceptKw("IS")) {
            auto e = makeExpr(Expr::IsNull);
            e->negated = acceptKw("NOT");
            expectKw("NULL");
            e->args.push_back(std::move(l));
            return e;
        }
        bool negated = false;
        // NOT is consumed only when LIKE, BETWEEN or IN comes next, which makes it part of that
        // operator. The negation is stored in the node instead of a NOT around it.
        if (isKw("NOT") && (isKw("LIKE", 1) || isKw("BETWEEN", 1) || isKw("IN", 1))) {
            next();
            negated = true;
        }
        if (acceptKw("LIKE")) {
            auto e = makeExpr(Expr::Like);
            e->negated = negated;
            e->args.push_back(std::move(l));
            e->args.push_back(concat());
            return e;
        }
        if (acceptKw("BETWEEN")) {
            auto e = makeExpr(Expr::Between);
            e->negated = negated;
            e->args.push_back(std::move(l));
            // The bounds are read with concat(), which stops before AND. With expr() the lower
            // bound would swallow the AND that separates it from the upper one.
            e->args.push_back(concat());
            expectKw("AND");
            e->args.push_back(concat());
            return e;
        }
        if (acceptKw("IN")) {
            auto e = makeExpr(Expr::In);
            e->negated = negated;
            e->args.push_back(std::move(l));
            expect(T::LParen, "'(' nach IN");
            if (isKw("SELECT")) {
                e->sub = select();
            } else {
                // The list follows the value in args, so its first element has index 1. An empty
                // list fails, because at least one expression is read.
                do e->args.push_back(expr());
                while (acceptComma());
            }
            expect(T::RParen, "')'");
            return e;
        }
        if (negated) fail("LIKE, BETWEEN oder IN erwartet");
        return l;
    }

    // Ranks below + and -, unlike || in SQLite, which binds tighter than both. a & b + c therefore
    // adds first, and the writer's parentheses preserve that.
    ExprP concat()
    {
        ExprP l = additive();
        while (isOp("&")) {
            next();
            l = binary("&", std::move(l), additive());
        }
        return l;
    }

    ExprP additive()
    {
        ExprP l = modulo();
        while (isOp("+") || isOp("-")) {
            std::string op = next().text;
            l = binary(op, std::move(l), modulo());
        }
        return l;
    }

    ExprP modulo()
    {
        ExprP l = intDivision();
        while (acceptKw("MOD")) l = binary("MOD", std::move(l), intDivision());
        return l;
    }

    ExprP intDivision()
    {
        ExprP l = multiplicative();
        while (isOp("\\")) {
            next();
            l = binary("\\", std::move(l), multiplicative());
        }
        return l;
    }

    ExprP multiplicative()
    {
        ExprP l = unary();
        while (isOp("*") || isOp("/")) {
            std::string op = next().text;
            l = binary(op, std::move(l), unary());
        }
        return l;
    }

    ExprP unary()
    {
        // The sign belongs to the operand after it, before any multiplication. Number tokens have
        // no sign, so -5 is a minus node around the literal 5.
        if (isOp("-")) {
            Nesting level(*this);
            next();
            auto e = makeExpr(Expr::Unary, "-");
            e->args.push_back(unary());
            return e;
        }
        if (isOp("+")) {
            // A plus sign leaves no node behind, but it recurses like the minus and so has to
            // count as a level.
            Nesting level(*this);
            next();
            return unary();
        }
        ExprP e = primary();
        if (isOp("^")) fail("Operator ^ wird nicht unterstützt");
        return e;
    }

    // Reads the smallest units: literals, parameters, parentheses, functions and names.
    // Parentheses leave no node either; expr() inside them returns the grouped tree, and the
    // writer puts its own parentheses around operators.
    ExprP primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case T::Number: next(); return makeExpr(Expr::Lit, t.text);
        // Literals are stored as finished SQL text. The token's bare value is quoted here, so the
        // writer can copy Lit nodes unchanged.
        case T::String: next(); return makeExpr(Expr::Lit, sqlString(t.text));
        case T::Date: next(); return makeExpr(Expr::Lit, t.text);
        case T::Param: {
            auto e = makeExpr(Expr::Param);
            e->param = t.param;
            next();
            return e;
        }
        case T::LParen: {
            next();
            ExprP e;
            if (isKw("SELECT")) {
                e = makeExpr(Expr::Sub);
                e->sub = select();
            } else {
                e = expr();
            }
            expect(T::RParen, "')'");
            return e;
        }
        case T::Ident:
            // The truth values become the numbers 1 and 0. They are tested before the general name
            // rule, which would refuse them as reserved words.
            if (t.upper == "TRUE") return next(), makeExpr(Expr::Lit, "1");
            if (t.upper == "FALSE") return next(), makeExpr(Expr::Lit, "0");
            if (t.upper == "NULL") return next(), makeExpr(Expr::Lit, "NULL");
            if (t.upper == "EXISTS") {
                next();
                expect(T::LParen, "'(' nach EXISTS");
                auto e = makeExpr(Expr::Exists);
                e->sub = select();
                expect(T::RParen, "')'");
                return e;
            }
            // LEFT and RIGHT are reserved because of the joins but are also functions; a
            // parenthesis behind them tells the difference. Without this exception Left(Name, 3)
            // would be reported as unexpected.
            if (peek(1).kind == T::LParen && (!kReserved.count(t.upper) || t.upper == "LEFT" || t.upper == "RIGHT"))
                return function();
            [[fallthrough]];
        case T::Bracket: {
            // A plain identifier falls through to here, so reserved words that fit none of the
            // cases above are caught at this point.
            if (!isName()) fail("'" + t.text + "' unerwartet");
            auto e = makeExpr(Expr::Column, next().text);
            if (peek().kind == T::Dot) {
                next();
                if (isOp("*")) {
                    next();
                    return makeExpr(Expr::Star, e->text);
                }
                // What was read as the column was the qualifier; it moves over and the name behind
                // the dot takes its place. Star nodes keep their qualifier in text instead.
                e->qual = e->text;
                e->text = name("Spaltenname");
                if (peek().kind == T::Dot) fail("Name mit mehr als zwei Teilen");
            }
            return e;
        }
        default: fail("'" + t.text + "' unerwartet");
        }
    }

    ExprP function()
    {
        auto e = makeExpr(Expr::Func, next().upper);
        // Left$ becomes LEFT, the form the function table and kAggregates use.
        if (!e->text.empty() && e->text.back() == '$') e->text.pop_back();
        expect(T::LParen, "'('");
        if (peek().kind != T::RParen) {
            do {
                // A star alone is accepted as an argument of COUNT; elsewhere expr() meets it as
                // an operator and fails.
                if (isOp("*") && e->text == "COUNT") {
                    next();
                    e->args.push_back(makeExpr(Expr::Star));
                } else {
                    if (isKw("DISTINCT")) fail("DISTINCT in Funktionen wird nicht unterstützt");
                    e->args.push_back(expr());
                }
            } while (acceptComma());
        }
        expect(T::RParen, "')'");
        return e;
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
    int m_depth = 0;
    // A reference, so the Failer has to outlive the parser; both translate functions declare it
    // first.
    const Failer& m_f;
};

// ---------------------------------------------------------------- writer

class DefaultResolver : public qvx::JetResolver {
public:
    // Invents a new schema name per file, jet_in1, jet_in2 and so on, without opening anything.
    // Writer asks once per file, which keeps the names stable within a translation.
    std::string attachSchema(const JetForeignFile&) override { return "jet_in" + std::to_string(++m_count); }
    // Without a real resolver no column can be assigned to a table, so a joined UPDATE has to
    // qualify its SET columns.
    bool tableHasColumn(const std::string&, const std::string&, const std::string&) override { return false; }

private:
    int m_count = 0;
};

// Walks the tree without recursion: it may be deeper than the writer allows.
bool hasAggregate(const Expr& root)
{
    std::vector<const Expr*> todo{&root};
    while (!todo.empty()) {
        const Expr* e = todo.back();
        todo.pop_back();
        // Looks at args alone: an aggregate inside a sub-query belongs to that query and does not
        // make the outer one aggregate.
        if (e->kind == Expr::Func && kAggregates.count(e->text)) return true;
        for (auto& a : e->args)
            if (a) todo.push_back(a.get());
    }
    return false;
}

// The table of a FROM tree that columns qualified by `qual` belong to.
const TableRef* findRef(const TableRef& ref, std::string_view qual)
{
    // A join has no name of its own, so the search goes on in its sides, left before right. A leaf
    // is compared by its alias if it has one; the plain table name then no longer matches, as in
    // SQL.
    if (ref.kind == TableRef::Join) {
        if (const TableRef* r = findRef(*ref.left, qual)) return r;
        return findRef(*ref.right, qual);
    }
    return sameName(ref.refName(), qual) ? &ref : nullptr;
}

// Searches the comma-separated entries in order and returns the first match, or null if the
// qualifier is unknown. The pointer leads into the tree and is also used as the table's identity.
const TableRef* findRef(const std::vector<TableRefP>& from, std::string_view qual)
{
    for (auto& r : from)
        if (const TableRef* found = findRef(*r, qual)) return found;
    return nullptr;
}

// Collects the tables in the order of the text. Sub-queries are left out, since their rows cannot
// be changed.
void plainTables(const TableRef& ref, std::vector<const TableRef*>& out)
{
    if (ref.kind == TableRef::Join) {
        plainTables(*ref.left, out);
        plainTables(*ref.right, out);
    } else if (ref.kind == TableRef::Table) {
        out.push_back(&ref);
    }
}

class Writer {
public:
    // With no resolver given, the pointer leads to the member m_default of the same object. A
    // Writer must therefore not be copied or moved: the copy would go on using the default of the
    // original.
    Writer(qvx::JetResolver* resolver, const Failer& f, qvx::SqlDialect dialect)
        : m_resolver(resolver ? resolver : &m_default), m_f(f), m_pg(dialect == qvx::SqlDialect::PostgreSQL)
    {
    }

    qvx::JetTranslation translate(const Statement& st, const qvx::JetOptions& options)
    {
        qvx::JetTranslation out;
        out.kind = st.kind;
        switch (st.kind) {
        // The rowid column is asked for only in a plain SELECT; the inner queries of the other
        // statements pass null, because an added column would change what they insert or create.
        case JetStatementKind::Select: out.statements.push_back(selectText(*st.select, options.rowid ? &out : nullptr)); break;
        case JetStatementKind::SelectInto: {
            const SelectCore& c = st.select->cores[0];
            std::string target = tableName(c.into, c.intoHasFile, c.intoFile);
            // The target's name is formed first, so it is noted among the tables ahead of those
            // the query reads.
            out.statements.push_back("CREATE TABLE " + target + " AS " + selectText(*st.select, nullptr));
            // Every table of the server has the rowid the layer names rows by.
            if (m_pg)
                out.statements.push_back("ALTER TABLE " + target +
                                         " ADD COLUMN rowid BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
            break;
        }
        case JetStatementKind::Insert: {
            std::string s = "INSERT INTO " + tableName(st.table, st.hasFile, st.file);
            if (!st.columns.empty()) {
                s += " (";
                for (size_t i = 0; i < st.columns.size(); ++i) s += (i ? ", " : "") + quoteIdent(st.columns[i]);
                s += ")";
            }
            if (st.select) {
                s += " " + selectText(*st.select, nullptr);
            } else {
                s += " VALUES (";
                for (size_t i = 0; i < st.values.size(); ++i) s += (i ? ", " : "") + expr(*st.values[i]);
                s += ")";
            }
            out.statements.push_back(s);
            break;
        }
        case JetStatementKind::Update: update(st, out); break;
        case JetStatementKind::Delete: deleteStatement(st, out); break;
        case JetStatementKind::DropTable:
            out.statements.push_back("DROP TABLE " + tableName(st.table, false, {}));
            break;
        }
        // Filled by tableName() and schemaFor() while the statements were written, so they can be
        // taken over only at the end.
        out.tables = m_tables;
        out.foreignFiles = m_files;
        return out;
    }

    std::string condition(const Expr& e) { return expr(e); }

private:
    // ---- names

    std::string schemaFor(const JetForeignFile& file)
    {
        for (size_t i = 0; i < m_files.size(); ++i) {
            const JetForeignFile& known = m_files[i];
            // The same path or the same parameter number gets the schema it already has, so a file
            // named several times is attached once. Paths are compared as written; two spellings
            // of one file count as two files.
            if (known.param == file.param && known.path == file.path) return m_schemas[i];
        }
        m_files.push_back(file);
        m_schemas.push_back(m_resolver->attachSchema(file));
        return m_schemas.back();
    }

    std::string tableName(const std::string& name, bool hasFile, const JetForeignFile& file)
    {
        // A table in another file is written with its schema and is not added to m_tables, which
        // lists those of the own database.
        if (hasFile) return quoteIdent(schemaFor(file)) + "." + quoteIdent(name);
        noteTable(name);
        return quoteIdent(name);
    }

    void noteTable(const std::string& name)
    {
        // Keeps the first spelling; later ones that differ in case are not added.
        for (auto& t : m_tables)
            if (sameName(t, name)) return;
        m_tables.push_back(name);
    }

    std::string schemaOf(const TableRef& t) { return t.hasFile ? schemaFor(t.file) : std::string(); }

    // ---- SELECT

    std::string selectText(const Select& s, qvx::JetTranslation* rowidOut)
    {
        std::string out;
        for (size_t i = 0; i < s.cores.size(); ++i) {
            if (i) out += " " + s.setOps[i - 1] + " ";
            // The rowid column is possible for a single core only: in a UNION it would shift the
            // columns and tell apart rows that the union should merge.
            out += coreText(s.cores[i], i == 0 && s.cores.size() == 1 ? rowidOut : nullptr);
        }
        if (!s.orderBy.empty()) {
            out += " ORDER BY ";
            for (size_t i = 0; i < s.orderBy.size(); ++i)
                out += (i ? ", " : "") + expr(*s.orderBy[i].expr) + (s.orderBy[i].desc ? " DESC" : "");
        }
        // TOP stands at the front in Jet and becomes a LIMIT at the very end, behind ORDER BY, so
        // that the sorted result is cut. SELECT TOP 5 ... ORDER BY d ends in ORDER BY "d" LIMIT 5.
        if (s.cores[0].top) out += " LIMIT " + expr(*s.cores[0].top);
        return out;
    }

    // The rowid column that makes DISTINCTROW over a join return each row of
    // the one table whose fields are selected once; empty where Jet's
    // DISTINCTROW changes nothing (one table, or fields of several tables).
    std::string distinctRowKey(const SelectCore& c)
    {
        // The key is written as a GROUP BY, which would clash with grouping the query already has.
        if (!c.distinctRow || !c.groupBy.empty() || c.having) return {};
        bool joined = c.from.size() > 1 || (c.from.size() == 1 && c.from[0]->kind == TableRef::Join);
        if (!joined) return {};
        std::string qual;
        for (auto& item : c.items) {
            const Expr& e = *item.expr;
            if (hasAggregate(e)) return {};
            std::string q = e.kind == Expr::Star ? e.text : e.kind == Expr::Column ? e.qual : std::string();
            // Each item must be a column or star qualified by the same table. SELECT DISTINCTROW
            // A.x, A.y FROM A INNER JOIN B ... gives "A".rowid; one item from B, an unqualified
            // name or a computed expression gives no key.
            if (q.empty() || (!qual.empty() && !sameName(q, qual))) return {};
            qual = q;
        }
        const TableRef* ref = findRef(c.from, qual);
        // A sub-query has no rowid to group by, so a qualifier that names one yields no key.
        if (!ref || ref->kind != TableRef::Table) return {};
        return quoteIdent(ref->refName()) + ".rowid";
    }

    std::string coreText(const SelectCore& c, qvx::JetTranslation* rowidOut)
    {
        std::string out = "SELECT ";
        if (c.distinct) out += "DISTINCT ";
        // A rowid makes sense only if each result row is one row of one table: no DISTINCT, no
        // grouping, no join, no aggregate. If that holds, the column is put in front of all others
        // and the table is reported to the caller; if not, rowidTable stays as it was.
        if (rowidOut && !c.distinct && c.groupBy.empty() && !c.having && c.from.size() == 1 &&
            c.from[0]->kind == TableRef::Table) {
            bool aggregate = false;
            for (auto& item : c.items) aggregate = aggregate || hasAggregate(*item.expr);
            if (!aggregate) {
                out += quoteIdent(c.from[0]->refName()) + ".rowid AS \"_jet_rowid\", ";
                rowidOut->rowidTable = c.from[0]->name;
                // Stays empty for a table of the own database. For a foreign file this call may be
                // the one that attaches it; the FROM clause written later finds the same schema
                // again.
                rowidOut->rowidSchema = schemaOf(*c.from[0]);
            }
        }
        for (size_t i = 0; i < c.items.size(); ++i) {
            out += (i ? ", " : "") + expr(*c.items[i].expr);
            if (!c.items[i].alias.empty()) out += " AS " + quoteIdent(c.items[i].alias);
        }
        if (!c.from.empty()) out += " FROM " + fromText(c.from);
        if (c.where) out += " WHERE " + expr(*c.where);
        // At most one of the two GROUP BY forms is written, since the key is empty whenever the
        // query groups by itself.
        std::string rowKey = distinctRowKey(c);
        if (!c.groupBy.empty()) {
            out += " GROUP BY ";
            for (size_t i = 0; i < c.groupBy.size(); ++i) out += (i ? ", " : "") + expr(*c.groupBy[i]);
        } else if (!rowKey.empty()) {
            out += " GROUP BY " + rowKey;
        }
        if (c.having) out += " HAVING " + expr(*c.having);
        return out;
    }

    std::string fromText(const std::vector<TableRefP>& from)
    {
        std::string out;
        for (size_t i = 0; i < from.size(); ++i) out += (i ? ", " : "") + refText(*from[i]);
        return out;
    }

    std::string refText(const TableRef& t)
    {
        switch (t.kind) {
        case TableRef::Table: {
            std::string s = tableName(t.name, t.hasFile, t.file);
            if (!t.alias.empty()) s += " AS " + quoteIdent(t.alias);
            return s;
        }
        case TableRef::Subquery: return "(" + selectText(*t.sub, nullptr) + ") AS " + quoteIdent(t.alias);
        case TableRef::Join: {
            std::string left = refText(*t.left), right = refText(*t.right);
            // Joins on the left side need no parentheses, because SQL groups them from the left.
            // On the right they do: A INNER JOIN (B INNER JOIN C ON x) ON y would otherwise attach
            // its conditions to the wrong joins.
            if (t.right->kind == TableRef::Join) right = "(" + right + ")";
            // LEFT and RIGHT are written with OUTER whether or not the text had it.
            return left + " " + (t.joinType == "INNER" ? "INNER" : t.joinType + " OUTER") + " JOIN " + right +
                   " ON " + expr(*t.on);
        }
        }
        return {};
    }

    // ---- UPDATE and DELETE

    std::string targetName(const TableRef& t) { return tableName(t.name, t.hasFile, t.file); }

    void update(const Statement& st, qvx::JetTranslation& out)
    {
        // One plain table can be updated directly. A qualifier in SET is checked against the alias
        // or name and then dropped, because the column to be set must be written without it.
        if (st.from.size() == 1 && st.from[0]->kind == TableRef::Table) {
            const TableRef& t = *st.from[0];
            std::string s = "UPDATE " + targetName(t);
            if (!t.alias.empty()) s += " AS " + quoteIdent(t.alias);
            s += " SET ";
            for (size_t i = 0; i < st.sets.size(); ++i) {
                const Assignment& a = st.sets[i];
                if (!a.qual.empty() && !sameName(a.qual, t.refName()))
                    m_f.fail("SET nennt die Tabelle " + a.qual + ", die nicht geändert wird", a.pos);
                s += (i ? ", " : "") + quoteIdent(a.column) + " = " + expr(*a.value);
            }
            if (st.where) s += " WHERE " + expr(*st.where);
            out.statements.push_back(s);
            return;
        }
        // A joined UPDATE: the new values come from the join, matched to the
        // target rows by rowid.
        const TableRef* target = nullptr;
        for (const Assignment& a : st.sets) {
            // An unqualified column is looked up through the resolver, a qualified one in the FROM
            // tree.
            const TableRef* ref = a.qual.empty() ? ownerOf(st.from, a) : findRef(st.from, a.qual);
            if (!ref || ref->kind != TableRef::Table)
                m_f.fail("Tabelle der Spalte " + a.column + " nicht gefunden", a.pos);
            // Compares the nodes, not the names: two aliases of one table in a self-join count as
            // two tables.
            if (target && target != ref) m_f.fail("UPDATE ändert mehr als eine Tabelle", a.pos);
            target = ref;
        }
        // The parser requires at least one assignment, so target is set here. UPDATE A INNER JOIN
        // B ON A.id = B.id SET A.x = B.y becomes an inner query returning "A".rowid as _jet_rid
        // and "B"."y" as _jet_v1, and an outer UPDATE that sets "x" from _jet_v1 where the rowids
        // agree.
        std::string inner = "SELECT " + quoteIdent(target->refName()) + ".rowid AS \"_jet_rid\"";
        for (size_t i = 0; i < st.sets.size(); ++i)
            inner += ", " + expr(*st.sets[i].value) + " AS \"_jet_v" + std::to_string(i + 1) + "\"";
        inner += " FROM " + fromText(st.from);
        if (st.where) inner += " WHERE " + expr(*st.where);
        std::string s = "UPDATE " + targetName(*target) + " SET ";
        for (size_t i = 0; i < st.sets.size(); ++i)
            s += (i ? ", " : "") + quoteIdent(st.sets[i].column) + " = \"_jet_u\".\"_jet_v" + std::to_string(i + 1) + "\"";
        // The outer UPDATE gives the target no alias, so its own name qualifies the rowid here,
        // while the inner query uses the alias if there is one.
        s += " FROM (" + inner + ") AS \"_jet_u\" WHERE " + quoteIdent(target->name) + ".rowid = \"_jet_u\".\"_jet_rid\"";
        out.statements.push_back(s);
    }

    // The one table of a join that has the column (through the resolver).
    const TableRef* ownerOf(const std::vector<TableRefP>& from, const Assignment& a)
    {
        std::vector<const TableRef*> tables;
        for (auto& r : from) plainTables(*r, tables);
        const TableRef* owner = nullptr;
        for (const TableRef* t : tables) {
            if (!m_resolver->tableHasColumn(t->hasFile ? schemaFor(t->file) : std::string(), t->name, a.column)) continue;
            // The column must belong to exactly one table; guessing between two could change the
            // wrong one. If no table has it, null is returned and update() reports that.
            if (owner) m_f.fail("Spalte " + a.column + " ist mehrdeutig", a.pos);
            owner = t;
        }
        return owner;
    }

    void deleteStatement(const Statement& st, qvx::JetTranslation& out)
    {
        std::vector<const TableRef*> targets;
        bool anyStar = false;
        for (auto& e : st.deleteTargets) {
            // The parser lets through stars and qualified columns; they keep the table's name in
            // different fields.
            std::string qual = e->kind == Expr::Star ? e->text : e->qual;
            if (qual.empty()) {
                anyStar = true;
                continue;
            }
            const TableRef* ref = findRef(st.from, qual);
            // Checked before the simple case below, so a wrong table name fails even when FROM
            // holds a single table.
            if (!ref || ref->kind != TableRef::Table) m_f.fail("Tabelle " + qual + " steht nicht in FROM");
            // DELETE A.x, A.y names the same table twice and must lead to one deletion.
            if (std::find(targets.begin(), targets.end(), ref) == targets.end()) targets.push_back(ref);
        }
        if (st.from.size() == 1 && st.from[0]->kind == TableRef::Table) {
            const TableRef& t = *st.from[0];
            std::string s = "DELETE FROM " + targetName(t);
            if (!t.alias.empty()) s += " AS " + quoteIdent(t.alias);
            if (st.where) s += " WHERE " + expr(*st.where);
            out.statements.push_back(s);
            return;
        }
        // With several tables a bare star does not say whose rows are meant, so nothing is deleted
        // on a guess.
        if (targets.empty() || anyStar) m_f.fail("DELETE über mehrere Tabellen muss Tabelle.* nennen");
        std::string where = st.where ? " WHERE " + expr(*st.where) : std::string();
        std::string from = fromText(st.from);
        // For one target the rows can be chosen and deleted in a single statement: the join runs
        // in the sub-query, and the rowid leads back to the table.
        if (targets.size() == 1) {
            out.statements.push_back("DELETE FROM " + targetName(*targets[0]) + " WHERE rowid IN (SELECT " +
                                     quoteIdent(targets[0]->refName()) + ".rowid FROM " + from + where + ")");
            return;
        }
        // Several tables: note the rows of the join first, then delete them
        // table by table, so that each deletion sees the same rows.
        std::string cols;
        for (size_t i = 0; i < targets.size(); ++i)
            cols += (i ? ", " : "") + quoteIdent(targets[i]->refName()) + ".rowid AS \"r" + std::to_string(i + 1) + "\"";
        // The target at index i has its rowids in column r and i + 1. Parameters can stand only in
        // this first statement; the deletions read the noted rows. All the statements have to run
        // in this order on one connection, since a temporary table is not seen by others.
        out.statements.push_back("CREATE TEMP TABLE \"_jet_delete\" AS SELECT " + cols + " FROM " + from + where);
        for (size_t i = 0; i < targets.size(); ++i)
            out.statements.push_back("DELETE FROM " + targetName(*targets[i]) + " WHERE rowid IN (SELECT \"r" +
                                     std::to_string(i + 1) + "\" FROM " + tempTable("_jet_delete") + ")");
        // Frees the name for the next translated DELETE on the same connection, which creates the
        // table again.
        out.statements.push_back("DROP TABLE " + tempTable("_jet_delete"));
    }

    // Naming the temporary schema makes sure that the DROP cannot hit an ordinary table of that
    // name.
    std::string tempTable(const char* name) { return std::string(m_pg ? "pg_temp." : "temp.") + quoteIdent(name); }

    // ---- expressions

    std::string expr(const Expr& e)
    {
        // Counts the expressions that are open at the moment, those of enclosing queries included,
        // since sub-queries return here for their parts. On failure the count stays raised, which
        // does not matter: each translation has its own Writer.
        if (++m_exprDepth > kMaxTreeDepth) m_f.fail(kTooDeep);
        std::string out = exprText(e);
        --m_exprDepth;
        return out;
    }

    std::string exprText(const Expr& e)
    {
        // Operators are put in parentheses throughout, so the grouping chosen by Jet's precedence
        // holds whatever the precedence of the target database.
        switch (e.kind) {
        case Expr::Lit: return e.text;
        // Numbered in both dialects, ?1 or $1, so a value can be used twice or in another order
        // than in the text.
        case Expr::Param: return (m_pg ? "$" : "?") + std::to_string(e.param);
        case Expr::Column: return e.qual.empty() ? quoteIdent(e.text) : quoteIdent(e.qual) + "." + quoteIdent(e.text);
        case Expr::Star: return e.text.empty() ? "*" : quoteIdent(e.text) + ".*";
        case Expr::Unary:
            // The parentheses also separate two minus signs: - -5 becomes (-(-5)), where --5 would
            // start an SQL comment.
            return e.text == "NOT" ? "(NOT " + expr(*e.args[0]) + ")" : "(-" + expr(*e.args[0]) + ")";
        case Expr::Binary: return binaryText(e);
        case Expr::Like:
            // Calls the function jet_like with the value and then the pattern, instead of using
            // the LIKE of the database. That function has to exist on the connection, as do the
            // others whose names begin with jet_.
            return std::string(e.negated ? "(NOT " : "(") + "jet_like(" + expr(*e.args[0]) + ", " + expr(*e.args[1]) + "))";
        case Expr::IsNull: return "(" + expr(*e.args[0]) + (e.negated ? " IS NOT NULL)" : " IS NULL)");
        case Expr::Between: return betweenText(e);
        case Expr::In: {
            std::string s = "(" + expr(*e.args[0]) + (e.negated ? " NOT IN (" : " IN (");
            if (e.sub) {
                s += selectText(*e.sub, nullptr);
            } else {
                for (size_t i = 1; i < e.args.size(); ++i) s += (i > 1 ? ", " : "") + expr(*e.args[i]);
            }
            return s + "))";
        }
        case Expr::Exists: return "(EXISTS (" + selectText(*e.sub, nullptr) + "))";
        case Expr::Sub: return "(" + selectText(*e.sub, nullptr) + ")";
        case Expr::Func: return functionText(e);
        }
        return {};
    }

    // Jet's BETWEEN holds for bounds in either order. Both orders are asked
    // with the value on the left, so that its collation (QVXTEXT for a text
    // column) decides as in a plain comparison; a NULL anywhere gives NULL.
    std::string betweenText(const Expr& e)
    {
        // Every operand appears twice below, so the text doubles with each level: 8 levels already
        // repeat the innermost operand 256 times. Ordinary depth is no measure for that, hence the
        // separate count.
        if (++m_betweenDepth > kMaxBetweenNesting) m_f.fail(kTooDeep);
        std::string x = expr(*e.args[0]), a = expr(*e.args[1]), b = expr(*e.args[2]);
        --m_betweenDepth;
        // x BETWEEN 10 AND 5 is written as both orders joined by OR; the second, BETWEEN 5 AND 10,
        // matches an x of 7.
        std::string either = "(" + x + " BETWEEN " + a + " AND " + b + " OR " + x + " BETWEEN " + b + " AND " + a + ")";
        return e.negated ? "(NOT " + either + ")" : either;
    }

    std::string binaryText(const Expr& e)
    {
        std::string l = expr(*e.args[0]), r = expr(*e.args[1]);
        const std::string& op = e.text;
        // The server joins only texts: numbers become their text first.
        if (op == "&" && m_pg)
            return "((coalesce(CAST(" + l + " AS TEXT), '') || coalesce(CAST(" + r + " AS TEXT), '')) COLLATE \"C\")";
        // A NULL operand counts as an empty text, where || alone would make the whole result NULL.
        if (op == "&") return "(ifnull(" + l + ", '') || ifnull(" + r + ", ''))";
        // Without the cast two integers would be divided as integers, so 7 / 2 would give 3
        // instead of 3.5.
        if (op == "/") return "(CAST(" + l + " AS " + realType() + ") / " + r + ")";
        if (op == "\\") return "jet_idiv(" + l + ", " + r + ")";
        if (op == "MOD") return "jet_mod(" + l + ", " + r + ")";
        // The remaining operators, comparisons, AND, OR, +, - and *, are spelled alike on both
        // sides and are copied.
        return "(" + l + " " + op + " " + r + ")";
    }

    const char* realType() const { return m_pg ? "DOUBLE PRECISION" : "REAL"; }

    std::string args(const Expr& e, size_t from = 0)
    {
        std::string s;
        for (size_t i = from; i < e.args.size(); ++i) s += (i > from ? ", " : "") + expr(*e.args[i]);
        return s;
    }

    // SQLite compares the result of a function or operator without the
    // collation of the column it came from; the server passes the column's
    // collation on. Text results on the server name the byte order, so that
    // Left(Name, 3) = 'ABC' means the same on both.
    std::string functionText(const Expr& e)
    {
        static const std::set<std::string> kTextResults = {"LEFT", "RIGHT", "MID",   "UCASE", "LCASE",
                                                           "TRIM", "LTRIM", "RTRIM", "CSTR",  "FORMAT"};
        if (m_pg && kTextResults.count(e.text)) return "(" + functionCall(e) + " COLLATE \"C\")";
        return functionCall(e);
    }

    std::string functionCall(const Expr& e)
    {
        struct Spec {
            const char* jet;
            int minArgs, maxArgs;
            const char* sqlite;  // name of the SQLite function, or a special form below
        };
        // Names starting with # are no functions but special forms written further down; a new one
        // needs an entry here and a branch there. The numbers are the smallest and largest count
        // of arguments. DATE and NOW share one function, so NOW gives what DATE gives.
        static const Spec kSpecs[] = {
            {"IIF", 3, 3, "#case"},       {"ISNULL", 1, 1, "#isnull"},  {"NZ", 1, 2, "#nz"},
            {"FIRST", 1, 1, "jet_first"}, {"LAST", 1, 1, "jet_last"},   {"SUM", 1, 1, "sum"},
            {"AVG", 1, 1, "avg"},         {"MIN", 1, 1, "min"},         {"MAX", 1, 1, "max"},
            {"COUNT", 1, 1, "count"},     {"LEN", 1, 1, "length"},      {"LEFT", 2, 2, "#left"},
            {"RIGHT", 2, 2, "jet_right"}, {"MID", 2, 3, "substr"},      {"UCASE", 1, 1, "jet_ucase"},
            {"LCASE", 1, 1, "jet_lcase"}, {"TRIM", 1, 1, "#trim"},      {"LTRIM", 1, 1, "#ltrim"},
            {"RTRIM", 1, 1, "#rtrim"},    {"VAL", 1, 1, "jet_val"},     {"FORMAT", 2, 2, "jet_format"},
            {"YEAR", 1, 1, "jet_year"},   {"MONTH", 1, 1, "jet_month"}, {"DAY", 1, 1, "jet_day"},
            {"WEEKDAY", 1, 1, "jet_weekday"}, {"DATE", 0, 0, "jet_today"}, {"NOW", 0, 0, "jet_today"},
            {"DATESERIAL", 3, 3, "jet_dateserial"}, {"CCUR", 1, 1, "#round"}, {"CLNG", 1, 1, "#round"},
            {"CINT", 1, 1, "#round"},     {"CDBL", 1, 1, "#real"},      {"CSNG", 1, 1, "#real"},
            {"CSTR", 1, 1, "#text"},      {"INT", 1, 1, "jet_int"},     {"FIX", 1, 1, "#fix"},
            {"ABS", 1, 1, "abs"},         {"INSTR", 2, 2, "#instr"},
        };
        const Spec* spec = nullptr;
        for (const Spec& s : kSpecs)
            if (e.text == s.jet) spec = &s;
        if (!spec) m_f.fail("Funktion " + e.text + " wird nicht unterstützt");
        int n = static_cast<int>(e.args.size());
        // Checked before any argument is written, which makes the fixed indexes into args below
        // valid.
        if (n < spec->minArgs || n > spec->maxArgs) m_f.fail("Falsche Anzahl Argumente für " + e.text);
        for (size_t i = 0; i < e.args.size(); ++i)
            if (e.args[i]->kind == Expr::Star && e.text != "COUNT") m_f.fail("* als Argument von " + e.text);
        std::string special = spec->sqlite;
        // The server's substr counts in integer, not in the bigint a bound
        // number arrives as.
        if (special == "substr" && m_pg) {
            std::string s = "substr(" + expr(*e.args[0]);
            for (size_t i = 1; i < e.args.size(); ++i) s += ", CAST(" + expr(*e.args[i]) + " AS INTEGER)";
            return s + ")";
        }
        // The plain case: the name is replaced, and the arguments keep their order.
        if (special[0] != '#') return special + "(" + args(e) + ")";
        std::string a0 = n > 0 ? expr(*e.args[0]) : std::string();
        if (special == "#case")
            return "(CASE WHEN " + a0 + " THEN " + expr(*e.args[1]) + " ELSE " + expr(*e.args[2]) + " END)";
        if (special == "#isnull") return "(" + a0 + " IS NULL)";
        // With one argument a NULL becomes 0; the second argument, if given, takes its place.
        if (special == "#nz") return std::string(m_pg ? "coalesce(" : "ifnull(") + a0 + ", " + (n == 2 ? expr(*e.args[1]) : std::string("0")) + ")";
        if (special == "#left" && m_pg) return "substr(" + a0 + ", 1, CAST(" + expr(*e.args[1]) + " AS INTEGER))";
        // Left(x, 3) is written as substr(x, 1, 3), since substr counts characters from 1.
        if (special == "#left") return "substr(" + a0 + ", 1, " + expr(*e.args[1]) + ")";
        // The second argument limits trimming to blanks, so tabs and line breaks stay. Dropping
        // the # gives the SQL name, except that the server's two-argument form of trim is called
        // btrim.
        if (special == "#trim" || special == "#ltrim" || special == "#rtrim")
            return (m_pg && special == "#trim" ? std::string("btrim") : special.substr(1)) + "(" + a0 + ", ' ')";
        // The server rounds a double half to even and casts by rounding; as
        // numeric it rounds half away from zero, and trunc cuts as SQLite's
        // cast does.
        if (special == "#round" && m_pg) return "CAST(round(CAST(" + a0 + " AS NUMERIC)) AS BIGINT)";
        // Rounds before the cast, which by itself would cut off the fraction: 2.5 gives 3, not 2.
        if (special == "#round") return "CAST(round(" + a0 + ") AS INTEGER)";
        if (special == "#real") return "CAST(" + a0 + " AS " + realType() + ")";
        if (special == "#text") return "CAST(" + a0 + " AS TEXT)";
        if (special == "#fix" && m_pg) return "CAST(trunc(CAST(" + a0 + " AS NUMERIC)) AS BIGINT)";
        // Here cutting off is what is wanted: -2.7 gives -2, whereas jet_int is a function of its
        // own.
        if (special == "#fix") return "CAST(" + a0 + " AS INTEGER)";
        // Both texts are lowered, so the search ignores case. The text to search in comes first,
        // then the text to find; a start position is not accepted.
        if (special == "#instr")
            return std::string(m_pg ? "strpos" : "instr") + "(jet_lcase(" + a0 + ")" + (m_pg ? " COLLATE \"C\"" : "") +
                   ", jet_lcase(" + expr(*e.args[1]) + "))";
        // Reached only by a name with # in the table that has no branch above; the call does not
        // return, so no value is needed.
        m_f.fail("Funktion " + e.text + " wird nicht unterstützt");
    }

    qvx::JetResolver* m_resolver;
    DefaultResolver m_default;
    const Failer& m_f;
    bool m_pg;
    std::vector<std::string> m_tables;
    // Runs parallel to m_schemas: the file at an index has its schema name at the same index
    // there, so both are extended together.
    std::vector<JetForeignFile> m_files;
    std::vector<std::string> m_schemas;
    int m_betweenDepth = 0;
    int m_exprDepth = 0;
};

// The columns an expression reads, sub-queries left out.
void conditionColumns(const Expr& e, std::vector<qvx::JetColumnRef>& out)
{
    // Duplicates are kept, and names stay as written, with an empty qualifier where none was
    // given. For x IN (SELECT y ...) this yields x, because the query hangs in sub and not in
    // args.
    if (e.kind == Expr::Column) out.push_back({e.qual, e.text});
    for (const auto& a : e.args) conditionColumns(*a, out);
}

bool hasSubquery(const Expr& e)
{
    // Stops at the first sub-query found. It tells the caller that the list of columns does not
    // cover everything the condition reads.
    return e.sub || std::any_of(e.args.begin(), e.args.end(), [](const ExprP& a) { return hasSubquery(*a); });
}

}  // namespace

namespace qvx {

JetCondition translateJetCondition(std::string_view text, SqlDialect dialect)
{
    Failer f(text);
    std::vector<Token> tokens = tokenize(text, f);
    int params = 0;
    // Parameters are numbered from 1 without gaps, so the highest number is their count. It is
    // taken now because the tokens are moved into the parser next.
    for (const Token& t : tokens) params = std::max(params, t.param);
    Parser parser(std::move(tokens), f);
    ExprP e = parser.condition();
    // There is no resolver for a condition, so Writer falls back to its default.
    Writer writer(nullptr, f, dialect);
    JetCondition out;
    // Has to come before the two calls below: they walk the tree by recursion, and the writer has
    // by then refused a tree deeper than kMaxTreeDepth.
    out.sql = writer.condition(*e);
    out.paramCount = params;
    conditionColumns(*e, out.columns);
    out.subqueries = hasSubquery(*e);
    return out;
}

// The statements returned are to be run in their order. The resolver may be null; it is asked
// about foreign files and about unqualified columns in a joined UPDATE while the text is written,
// so it can already have been called when an error is thrown.
JetTranslation translateJetSql(std::string_view text, JetResolver* resolver, const JetOptions& options)
{
    Failer f(text);
    std::vector<Token> tokens = tokenize(text, f);
    int params = 0;
    for (const Token& t : tokens) params = std::max(params, t.param);
    Parser parser(std::move(tokens), f);
    Statement st = parser.statement();
    Writer writer(resolver, f, options.dialect);
    JetTranslation out = writer.translate(st, options);
    // Also counts parameters that name a file after IN. These do not appear in the SQL text, so
    // the count can be higher than the number of placeholders there.
    out.paramCount = params;
    return out;
}

}  // namespace qvx
