/*
 * Turns a formula text into a tree of nodes and computes a number from it. A first pass over the
 * upper-cased text checks the grammar, gathers the variables in order of appearance, counts the
 * nodes and writes a compacted text with one letter per function, variable and pi. A second pass
 * reads that compacted text with the same grammar and builds the nodes. Evaluation then walks from
 * the root, matching the caller's values to the variables by position. The first error ends a pass
 * and is left with its position in the formula.
 */
#include "KtMain1/formula_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "utils/currency.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace ktmain1::calc {

namespace {

constexpr double kTiny = std::numeric_limits<double>::min();  // smallest normalised double
constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kPi = 3.141592653589793;

// Function names in the order they are tried (SQRT before SQR), with the
// letter of the compacted text.
struct Function {
    // The compacted letters are lower case while variable codes are upper case, so the second pass
    // can tell them apart by one character.
    std::string_view name;
    char letter;
};
constexpr Function kFunctions[] = {{"LN", 'a'},  {"EXP", 'b'},    {"SIN", 'c'}, {"COS", 'd'},
                                   {"TAN", 'e'}, {"ARCTAN", 'f'}, {"INT", 'g'}, {"FRAC", 'h'},
                                   {"ABS", 'i'}, {"SQRT", 'j'},   {"SQR", 'k'}};
constexpr std::string_view kPiName = "PI";
// The second pass tries pi before variables, so variable codes must end before this letter:
// counting from 'F' that leaves ten, 'F' to 'O'.
constexpr char kPiLetter = 'P';
constexpr char kFirstVariable = 'F';
constexpr char kNegation = 'V';

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Characters that end a variable name and, where an operand is due, show that it is missing.
// Everything else, digits after the first place included, belongs to the name.
bool endsName(char c)
{
    return c == '-' || c == '/' || c == '*' || c == ' ' || c == '\t' || c == ')' || c == '^' || c == '=' || c == '+';
}

// One pass over the grammar. The first pass reads the source text and
// writes the compacted text; the second reads the compacted text and
// builds the nodes.
class Parser {
public:
    // The parser keeps a view of the text and a reference to the formula, so both must outlive it.
    // The capacity matters to the second pass alone.
    Parser(std::string_view text, bool compacting, Formula& out, std::size_t capacity)
        : text_(text), compacting_(compacting), out_(out), capacity_(capacity)
    {
    }

    bool run()
    {
        int root = -1;
        if (!expression(root)) return false;
        skipBlanks();
        // A complete expression must use up the text: in "2 3" the 3 is left over and reported at
        // its own position.
        if (pos_ < text_.size()) return fail(compacting_ ? kBadCharacter : kOperatorExpected);
        out_.root = root;
        return true;
    }
    std::size_t nodeCount() const { return nodes_; }

private:
    // Records the current read position; callers that want the start of a token reported set the
    // position back first.
    bool fail(int error)
    {
        out_.error = error;
        out_.position = static_cast<int>(pos_);
        return false;
    }
    void skipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }
    // Skips blanks for good, so afterwards the read position is at the next token. A zero
    // character stands for the end of the text.
    char peek()
    {
        skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void emit(std::string_view s)
    {
        if (compacting_) out_.compacted += s;
    }
    void emit(char c) { emit(std::string_view(&c, 1)); }
    // A new node (only counted in the first pass).
    bool node(char kind, double value, int left, int right, int& index)
    {
        // Both passes count the same nodes, because the compacted text has the same structure. The
        // first count can therefore serve as the exact capacity of the second pass.
        ++nodes_;
        if (compacting_) return true;
        if (out_.nodes.size() >= capacity_) return fail(kNoMemory);
        out_.nodes.push_back(Node{kind, value, left, right});
        index = static_cast<int>(out_.nodes.size()) - 1;
        return true;
    }

    // Operators of equal rank group from the left, as the result so far becomes the left child of
    // the next node: 8-3-2 gives 3, and 2^3^2 gives 64.
    template <typename Operand>
    bool chain(int& result, std::string_view operators, Operand operand)
    {
        if (!(this->*operand)(result)) return false;
        for (char op = peek(); op && operators.find(op) != std::string_view::npos; op = peek()) {
            ++pos_;
            emit(op);
            int right = -1;
            if (!(this->*operand)(right) || !node(op, 0, result, right, result)) return false;
        }
        return true;
    }
    // The three levels run from the weakest binding to the strongest, each using the next one for
    // its operands.
    bool expression(int& result) { return chain(result, "+-", &Parser::term); }
    bool term(int& result) { return chain(result, "*/", &Parser::power); }
    bool power(int& result) { return chain(result, "^", &Parser::unary); }

    // A sign binds tighter than '^', so -2^2 is (-2)^2 = 4, and 2^-1 is allowed. One sign is read
    // per operand; "--2" fails because primary finds another operator.
    bool unary(int& result)
    {
        const char c = peek();
        if (c == '+') {
            // A plus sign leaves no trace: no node is made and nothing goes into the compacted
            // text.
            ++pos_;
            return primary(result);
        }
        if (c == '-') {
            ++pos_;
            emit('-');
            int operand = -1;
            return primary(operand) && node(kNegation, 0, operand, -1, result);
        }
        return primary(result);
    }

    // '(' expression ')', after the opening bracket was read.
    bool bracketed(int& result)
    {
        // Limits the recursion of the parser. The depth is not restored on an error, since the
        // pass ends there.
        if (++depth_ > kMaxNesting) return fail(kNoMemory);
        emit('(');
        if (!expression(result)) return false;
        if (peek() != ')') return fail(kClosingBracket);
        ++pos_;
        emit(')');
        --depth_;
        return true;
    }

    bool primary(int& result)
    {
        const char c = peek();
        if (!c) return fail(kUnexpectedEnd);
        if (c == '(') {
            ++pos_;
            return bracketed(result);
        }
        // Functions and pi are tried before numbers and variables. Both tests leave the read
        // position alone when they do not match, so c still describes the current character.
        if (char letter = functionAt()) {
            if (peek() != '(') return fail(kOpeningBracket);
            ++pos_;
            emit(letter);
            int operand = -1;
            // The letter is followed by the brackets that bracketed writes, so "SQRT(A)" becomes
            // "j(F)".
            return bracketed(operand) && node(letter, 0, operand, -1, result);
        }
        if (piAt()) {
            emit(kPiLetter);
            return node(0, kPi, -1, -1, result);
        }
        if (isDigit(c)) return number(result);
        if (endsName(c)) return fail(kOperandExpected);
        return variable(result);
    }

    // The letter of the function at the read position, read over; 0 when none.
    char functionAt()
    {
        const std::string_view rest = text_.substr(pos_);
        if (!compacting_) {
            const char c = rest.front();
            if (c < 'a' || c > 'k') return 0;
            ++pos_;
            return c;
        }
        // Names are compared as prefixes without looking at what follows, so a variable cannot
        // begin with a function name; "INTEREST" is read as INT and then lacks its bracket.
        for (const Function& f : kFunctions)
            if (rest.substr(0, f.name.size()) == f.name) {
                pos_ += f.name.size();
                return f.letter;
            }
        return 0;
    }
    bool piAt()
    {
        const std::string_view rest = text_.substr(pos_);
        const std::string_view name = compacting_ ? kPiName : std::string_view(&kPiLetter, 1);
        if (rest.substr(0, name.size()) != name) return false;
        pos_ += name.size();
        return true;
    }

    // Digits with at most one decimal mark ('.' or ','), which a digit must
    // follow; read as a money amount, so at most four decimals count.
    bool number(int& result)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == ',')) {
            ++pos_;
            if (pos_ >= text_.size() || !isDigit(text_[pos_])) return fail(kBadCharacter);
            while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
        }
        const std::string_view digits = text_.substr(start, pos_ - start);
        // The digits are kept as written, mark included, so the second pass reads the same number
        // again.
        emit(digits);
        double value = 0;
        if (!numberValue(digits, value)) {
            pos_ = start;
            return fail(kArithmetic);
        }
        return node(0, value, -1, -1, result);
    }
    // The digits as a money amount: either decimal mark is read as the one
    // of the machine-read form, decimals past the fourth are cut off. False
    // for a number beyond the money range.
    static bool numberValue(std::string_view digits, double& value)
    {
        std::string text(digits);
        const std::size_t mark = text.find_first_of(".,");
        if (mark != std::string::npos) {
            text[mark] = '.';
            // The length mark + 5 keeps the mark and four decimals: "1,23456" becomes "1.2345".
            text.resize(std::min(text.size(), mark + 5));
        }
        tagCY money{};
        if (!InternalStrToValue(text.c_str(), QVT_CURRENCY, &money, 0)) return false;
        value = FromMoney(money);
        return true;
    }

    // The first pass gives a name the code of its first appearance, so "B+A+B" becomes "F+G+F"
    // with the variables B and A. The second pass reads one code character.
    bool variable(int& result)
    {
        const std::size_t start = pos_;
        if (!compacting_) {
            const char code = text_[pos_++];
            if (code < kFirstVariable || code >= kFirstVariable + kMaxVariables) {
                pos_ = start;
                return fail(kOperandExpected);
            }
            return node(code, 0, -1, -1, result);
        }
        while (pos_ < text_.size() && !endsName(text_[pos_])) ++pos_;
        const std::string_view name = text_.substr(start, pos_ - start);
        if (name.size() > kMaxNameLength) {
            pos_ = start;
            return fail(kNameTooLong);
        }
        std::size_t index = 0;
        while (index < out_.variables.size() && out_.variables[index] != name) ++index;
        if (index == out_.variables.size()) {
            // Tested before the name is added, so the code built below stays within the range the
            // second pass accepts.
            if (index == kMaxVariables) {
                pos_ = start;
                return fail(kTooManyVariables);
            }
            out_.variables.emplace_back(name);
        }
        const char code = static_cast<char>(kFirstVariable + index);
        emit(code);
        return node(code, 0, -1, -1, result);
    }

    std::string_view text_;
    bool compacting_;
    Formula& out_;
    std::size_t capacity_;
    std::size_t pos_ = 0;
    std::size_t nodes_ = 0;
    int depth_ = 0;
};

// "#01" .. "#09", "#10" .. "#12".
bool isFieldPlaceholder(std::string_view name)
{
    if (name.size() != 3 || name[0] != '#' || !isDigit(name[1]) || !isDigit(name[2])) return false;
    const int n = (name[1] - '0') * 10 + (name[2] - '0');
    return n >= 1 && n <= 12;
}

// The first place where the name occurs in the text, without regard to case.
int placeOf(std::string_view upperText, std::string_view name)
{
    const std::size_t at = upperText.find(name);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

// Infinity and not-a-number do not count as whole.
bool whole(double x) { return std::isfinite(x) && x == std::trunc(x); }

// Evaluation of one node; the depth is bounded by the parser's limits.
bool eval(const Formula& f, int index, const std::vector<double>& values, double& out)
{
    // Catches the -1 that stands for a missing root or child.
    if (index < 0 || index >= static_cast<int>(f.nodes.size())) return false;
    const Node& n = f.nodes[static_cast<std::size_t>(index)];
    double a = 0, b = 0;
    if (n.kind == 0) {
        out = n.value;
        return true;
    }
    if (n.kind >= kFirstVariable && n.kind < kFirstVariable + kMaxVariables) {
        const auto i = static_cast<std::size_t>(n.kind - kFirstVariable);
        // A variable without a supplied value counts as 0.
        out = i < values.size() ? values[i] : 0;
        return true;
    }
    if (!eval(f, n.left, values, a)) return false;
    // Functions and the negation have no right child; b then stays 0.
    if (n.right >= 0 && !eval(f, n.right, values, b)) return false;
    switch (n.kind) {
    case '+': out = a + b; return true;
    case '-': out = a - b; return true;
    case '*': out = a * b; return true;
    case '/':
        // A divisor of 0 gives no result, as does a tiny one when the dividend is 0 or of the
        // other sign. 1 divided by 1e-310 gives the largest number.
        if (std::fabs(b) > kTiny) {
            out = a / b;
            return true;
        }
        // A tiny divisor of the dividend's sign gives the largest number.
        if (std::fabs(a) > kTiny && ((a > 0 && b > 0) || (a < 0 && b < 0))) {
            out = kHuge;
            return true;
        }
        return false;
    case '^':
        // A negative base needs a whole exponent: (-2)^3 is -8, while (-2)^0.5 has no result. A
        // base of 0 needs a positive exponent, so 0^0 has none either.
        if (a > 0) {
            out = std::pow(a, b);
            return true;
        }
        if (a == 0) {
            out = 0;
            return b > 0;
        }
        if (!whole(b)) return false;
        out = std::pow(a, b);
        return true;
    case kNegation: out = -a; return true;
    case 'a':  // LN
        if (a < 0) return false;
        // LN of 0 gives the most negative number instead of failing.
        out = a <= kTiny ? -kHuge : std::log(a);
        return true;
    case 'b': out = std::exp(a); return true;
    case 'c': out = std::sin(a); return true;
    case 'd': out = std::cos(a); return true;
    case 'e': {  // TAN
        const double s = std::sin(a), c = std::cos(a);
        // Where the cosine vanishes, the largest number with the sign of the quotient replaces the
        // division.
        if (std::fabs(c) <= kTiny)
            out = (s >= 0) == (c >= 0) ? kHuge : -kHuge;
        else
            out = s / c;
        return true;
    }
    case 'f': out = std::atan(a); return true;
    case 'g':  // INT: toward zero, as a 32-bit number
        // The negated comparison also turns away not-a-number; the conversion below would be
        // undefined outside the 32-bit range. -2.7 gives -2.
        if (!(std::fabs(a) < 2147483648.0)) return false;
        out = static_cast<double>(static_cast<std::int32_t>(a));
        return true;
    // The sign is kept: -2.7 gives about -0.7.
    case 'h': out = a - std::trunc(a); return true;
    case 'i': out = std::fabs(a); return true;
    case 'j':
        if (a < 0) return false;
        out = std::sqrt(a);
        return true;
    case 'k': out = a * a; return true;
    default: return false;
    }
}

}  // namespace

Formula ParseFormula(std::string_view text, bool checkFieldNames)
{
    Formula f;
    if (text.size() > kMaxFormulaLength) {
        f.error = kNoMemory;
        f.position = 0;
        return f;
    }
    const std::string upper = qvx::asciiUpper(text);
    // The capacity of 0 does no harm, as the first pass stores no nodes.
    Parser first(upper, true, f, 0);
    if (!first.run()) return f;
    f.position = -1;
    // With this check the first variable that is not a field placeholder makes the formula
    // invalid, and no nodes are built.
    if (checkFieldNames)
        for (const std::string& name : f.variables)
            if (!isFieldPlaceholder(name)) {
                f.error = kBadFieldName;
                f.errorName = name;
                f.position = placeOf(upper, name);
                return f;
            }
    Formula built = BuildCompacted(f.compacted, static_cast<int>(f.variables.size()), first.nodeCount());
    f.nodes = std::move(built.nodes);
    f.root = built.root;
    f.error = built.error;
    // This position counts in the compacted text, not in the text the caller passed.
    if (!built.ok()) f.position = built.position;
    return f;
}

// Can also start from a compacted text alone. The variables then have a count but no names, and
// the count is brought into the range 0 to kMaxVariables. The node capacity is a hard limit: too
// small a value ends in kNoMemory.
Formula BuildCompacted(std::string_view compacted, int variableCount, std::size_t nodeCapacity)
{
    Formula f;
    f.compacted = compacted;
    f.variables.resize(static_cast<std::size_t>(std::max(0, std::min(variableCount, kMaxVariables))));
    if (compacted.size() > kMaxFormulaLength) {
        f.error = kNoMemory;
        f.position = 0;
        return f;
    }
    f.nodes.reserve(nodeCapacity);
    Parser second(compacted, false, f, nodeCapacity);
    // The return value is not needed, since the outcome is recorded in the formula.
    second.run();
    return f;
}

// Empty for a formula with an error and for a calculation without a result. An overflow is still a
// value: EXP(1000) gives infinity, which ToMoney turns away.
std::optional<double> Evaluate(const Formula& formula, const std::vector<double>& values)
{
    double result = 0;
    if (!formula.ok() || !eval(formula, formula.root, values, result)) return std::nullopt;
    return result;
}

bool ToMoney(double value, tagCY* out)
{
    // The largest amount in ten-thousandths, with room for the rounding of
    // the decimal text.
    constexpr double kLimit = 9.2e14;
    // Rejects infinity and not-a-number as well as amounts too large; out keeps its content then.
    if (!std::isfinite(value) || std::fabs(value) >= kLimit) return false;
    *out = Currency(value).Cy();
    return true;
}

// Money counts ten-thousandths, so 12345 becomes 1.2345. Beyond 2^53 of them, about 900 billion, a
// double no longer holds every amount exactly.
double FromMoney(const tagCY& value) { return static_cast<double>(value.int64) / 10000.0; }

}  // namespace ktmain1::calc
