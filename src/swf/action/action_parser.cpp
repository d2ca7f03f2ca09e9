// The ActionScript parser: script text to a syntax tree.
#include "swf/action/action_parser.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "swf/action/action_lexer.h"

namespace lumiframe::swf {
namespace {

using ast::BinaryOperator;
using ast::Expression;
using ast::ExpressionPtr;
using ast::Statement;
using ast::StatementPtr;

// Words that start statements this compiler does not take; naming them beats "expected ';'".
constexpr std::array<std::string_view, 18> kUnsupportedKeywords = {
    "break",      "case", "continue", "default", "delete", "do",     "for", "function", "in",
    "instanceof", "new",  "return",   "switch",  "this",   "typeof", "var", "void",     "while"};

// One operator of a precedence level: the token text to match and the tree operator it becomes.
struct BinaryLevel {
  std::string_view punctuator;
  BinaryOperator op;
};
// One table per precedence level. Order inside a table is free, because MatchOperator compares
// whole tokens and the lexer has already told "<" from "<=".
constexpr std::array<BinaryLevel, 2> kEqualityOperators = {
    {{"==", BinaryOperator::kEqual}, {"!=", BinaryOperator::kNotEqual}}};
constexpr std::array<BinaryLevel, 4> kRelationalOperators = {
    {{"<", BinaryOperator::kLess},
     {">", BinaryOperator::kGreater},
     {"<=", BinaryOperator::kLessOrEqual},
     {">=", BinaryOperator::kGreaterOrEqual}}};
constexpr std::array<BinaryLevel, 2> kAdditiveOperators = {
    {{"+", BinaryOperator::kAdd}, {"-", BinaryOperator::kSubtract}}};
constexpr std::array<BinaryLevel, 2> kMultiplicativeOperators = {
    {{"*", BinaryOperator::kMultiply}, {"/", BinaryOperator::kDivide}}};

// Names a token for an error message. Names and punctuators are quoted as written; a literal is
// named by its kind alone, so its content stays out of the message.
std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::kIdentifier:
    case TokenKind::kPunctuator:
      return "'" + token.text + "'";
    case TokenKind::kNumber:
      return "number";
    case TokenKind::kString:
      return "string";
    case TokenKind::kEnd:
      return "end of script";
  }
  return "token";
}

// Takes the node by value and moves it in, because nodes own their children through unique
// pointers and cannot be copied.
template <typename Node>
ExpressionPtr MakeExpression(SourcePosition position, Node node) {
  return std::make_unique<Expression>(Expression{position, std::move(node)});
}

template <typename Node>
StatementPtr MakeStatement(SourcePosition position, Node node) {
  return std::make_unique<Statement>(Statement{position, std::move(node)});
}

// A recursive descent parser with one token of lookahead, kept in current_. Methods look at
// Current() to choose a rule and consume with Take(). Errors travel up as results, and the first
// one ends the parse. Statement rules call ParseExpression, which descends through the precedence
// levels to ParsePrimary; parentheses and call arguments lead back up to ParseExpression, and
// depth_ limits how far this recursion goes.
class Parser {
 public:
  // Loads the first token, so Current() is valid before Run starts. If that token is already
  // unreadable, Run finds an end token, skips its loop and returns lexError_.
  explicit Parser(std::string_view source) : lexer_(source) { ReadToken(); }

  base::Result<ast::Script> Run() {
    ast::Script script;
    while (Current().kind != TokenKind::kEnd) {
      auto statement = ParseStatement();
      // Checked even when the statement parsed well: in "a" followed by a line with "#", the end
      // token put in place of "#" properly ends the statement "a", and only lexError_ shows that
      // text was left unread.
      if (lexError_) return *lexError_;
      if (!statement.Ok()) return statement.GetError();
      script.statements.push_back(std::move(statement).Value());
    }
    if (lexError_) return *lexError_;
    return script;
  }

 private:
  // Levels of nesting entered through it count until it goes out of scope.
  class NestingScope {
   public:
    explicit NestingScope(int& depth) : depth_(depth), start_(depth) {}
    // Restores the count on every way out, early error returns included, so siblings start from
    // the same depth and only real nesting adds up.
    ~NestingScope() { depth_ = start_; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

    void Deepen() { ++depth_; }

   private:
    int& depth_;
    int start_;
  };

  const Token& Current() const { return current_; }

  // Moves to the next token and returns the one left behind. A text the lexer cannot read
  // ends there: the parser sees the end, and Run reports the lexer's error, which comes first.
  Token Take() {
    if (current_.kind == TokenKind::kEnd) return current_;  // the end is never consumed
    // The next token overwrites current_ here, so a reference got from Current() earlier now shows
    // the new token. Callers copy what they need first.
    Token taken = std::move(current_);
    ReadToken();
    return taken;
  }

  void ReadToken() {
    auto next = lexer_.Next();
    if (next.Ok()) {
      current_ = std::move(next).Value();
      return;
    }
    lexError_ = next.GetError();
    // With an end token in place, Take() no longer calls ReadToken, so the lexer is not used again
    // after it has failed.
    current_ = Token{};  // an end token
  }

  // The kind is compared as well as the text, because the string literal ";" has the same text as
  // the punctuator.
  bool IsPunctuator(std::string_view text) const {
    return Current().kind == TokenKind::kPunctuator && Current().text == text;
  }
  bool IsWord(std::string_view word) const {
    return Current().kind == TokenKind::kIdentifier && Current().text == word;
  }
  bool TakePunctuator(std::string_view text) {
    if (!IsPunctuator(text)) return false;
    Take();
    return true;
  }

  base::Error Expected(std::string_view what) const {
    return ScriptError("expected " + std::string(what), Current().position);
  }
  base::Error Unexpected() const {
    return ScriptError("unexpected " + Describe(Current()), Current().position);
  }

  base::Status Expect(std::string_view punctuator) {
    if (TakePunctuator(punctuator)) return base::Done{};
    return Expected("'" + std::string(punctuator) + "'");
  }

  // Counts one level, then checks, so a depth of exactly kMaxScriptNesting still passes. The count
  // covers grammar levels, not just brackets: the statement "x;" reaches 6 (statement, four binary
  // levels, unary), and each pair of parentheses around x adds 5. The limit bounds the recursion
  // here and also the recursive destruction of the tree.
  base::Status Deepen(NestingScope& scope) const {
    scope.Deepen();
    if (depth_ <= kMaxScriptNesting) return base::Done{};
    return ScriptError("script nested too deeply", Current().position);
  }

  base::Result<StatementPtr> ParseStatement() {
    NestingScope scope(depth_);
    if (auto nesting = Deepen(scope); !nesting.Ok()) return nesting.GetError();
    const SourcePosition position = Current().position;
    // A lone ";" becomes an empty block, so "if (a);" still has a node for its body.
    if (TakePunctuator(";")) return MakeStatement(position, ast::Block{});
    if (IsPunctuator("{")) return ParseBlock();
    if (IsWord("if")) return ParseIf();
    if (IsWord("with")) return ParseWith();
    return ParseSimpleStatement();
  }

  base::Result<StatementPtr> ParseBlock() {
    const SourcePosition position = Take().position;
    ast::Block block;
    while (!TakePunctuator("}")) {
      // Without this check ParseStatement would fail at the end with "unexpected end of script"
      // instead of naming the missing brace.
      if (Current().kind == TokenKind::kEnd) return Expected("'}'");
      auto statement = ParseStatement();
      if (!statement.Ok()) return statement.GetError();
      block.statements.push_back(std::move(statement).Value());
    }
    return MakeStatement(position, std::move(block));
  }

  base::Result<ExpressionPtr> ParseParenthesizedCondition() {
    if (auto open = Expect("("); !open.Ok()) return open.GetError();
    return ParseParenthesized();
  }

  base::Result<StatementPtr> ParseIf() {
    const SourcePosition position = Take().position;
    auto condition = ParseParenthesizedCondition();
    if (!condition.Ok()) return condition.GetError();
    auto then = ParseStatement();
    if (!then.Ok()) return then.GetError();
    ast::If node{std::move(condition).Value(), std::move(then).Value(), nullptr};
    // The innermost open if gets here first, so in "if (a) if (b) x; else y;" the else belongs to
    // "if (b)". Without an else, otherwise stays null; "else ;" gives an empty block instead.
    if (IsWord("else")) {
      Take();
      auto otherwise = ParseStatement();
      if (!otherwise.Ok()) return otherwise.GetError();
      node.otherwise = std::move(otherwise).Value();
    }
    return MakeStatement(position, std::move(node));
  }

  base::Result<StatementPtr> ParseWith() {
    const SourcePosition position = Take().position;
    auto object = ParseParenthesizedCondition();
    if (!object.Ok()) return object.GetError();
    auto body = ParseStatement();
    if (!body.Ok()) return body.GetError();
    return MakeStatement(position, ast::With{std::move(object).Value(), std::move(body).Value()});
  }

  // An expression statement or an assignment.
  base::Result<StatementPtr> ParseSimpleStatement() {
    const SourcePosition position = Current().position;
    auto expression = ParseExpression();
    if (!expression.Ok()) return expression.GetError();
    StatementPtr statement;
    // Assignment is a statement, not an operator of ParseExpression. So "a = b = c" stops at the
    // second "=" with "expected ';'", and "if (a = 1)" with "expected ')'".
    if (IsPunctuator("=")) {
      const SourcePosition at = Take().position;
      auto target = std::move(expression).Value();
      // The left side was parsed as an ordinary expression before the "=" was seen, so only now
      // can a target such as "f() = 1" be refused.
      if (!std::holds_alternative<ast::Identifier>(target->node) &&
          !std::holds_alternative<ast::MemberAccess>(target->node)) {
        return ScriptError("cannot assign to this expression", at);
      }
      auto value = ParseExpression();
      if (!value.Ok()) return value.GetError();
      statement =
          MakeStatement(position, ast::Assignment{std::move(target), std::move(value).Value()});
    } else {
      statement = MakeStatement(position, ast::ExpressionStatement{std::move(expression).Value()});
    }
    if (auto end = ParseStatementEnd(); !end.Ok()) return end.GetError();
    return statement;
  }

  base::Status ParseStatementEnd() {
    if (TakePunctuator(";")) return base::Done{};
    // A line break ends a statement only where the expression could not go on. The expression
    // rules ignore breaks, so "a" followed by a line "(b)" is the call a(b), and a following "-b"
    // is a subtraction.
    const bool mayOmit =
        IsPunctuator("}") || Current().kind == TokenKind::kEnd || Current().followsLineBreak;
    if (mayOmit) return base::Done{};
    return Expected("';'");
  }

  // Starts at the loosest level. Each level passes the next tighter one as its operand, so in "1 +
  // 2 * 3" the additive level receives "2 * 3" as one finished right operand.
  base::Result<ExpressionPtr> ParseExpression() { return ParseEquality(); }

  base::Result<ExpressionPtr> ParseEquality() {
    return ParseBinaryLevel(kEqualityOperators, &Parser::ParseRelational);
  }
  base::Result<ExpressionPtr> ParseRelational() {
    return ParseBinaryLevel(kRelationalOperators, &Parser::ParseAdditive);
  }
  base::Result<ExpressionPtr> ParseAdditive() {
    return ParseBinaryLevel(kAdditiveOperators, &Parser::ParseMultiplicative);
  }
  base::Result<ExpressionPtr> ParseMultiplicative() {
    return ParseBinaryLevel(kMultiplicativeOperators, &Parser::ParseUnary);
  }

  template <std::size_t N>
  std::optional<BinaryOperator> MatchOperator(const std::array<BinaryLevel, N>& operators) const {
    if (Current().kind != TokenKind::kPunctuator) return std::nullopt;
    for (const BinaryLevel& level : operators) {
      if (Current().text == level.punctuator) return level.op;
    }
    return std::nullopt;
  }

  // A left-associative chain of one precedence level. Each operator deepens the tree by one
  // level, so each counts as nesting until the chain ends.
  template <std::size_t N>
  base::Result<ExpressionPtr> ParseBinaryLevel(const std::array<BinaryLevel, N>& operators,
                                               base::Result<ExpressionPtr> (Parser::*operand)()) {
    NestingScope scope(depth_);
    if (auto nesting = Deepen(scope); !nesting.Ok()) return nesting.GetError();
    auto left = (this->*operand)();
    if (!left.Ok()) return left;
    ExpressionPtr tree = std::move(left).Value();
    while (auto op = MatchOperator(operators)) {
      if (auto nesting = Deepen(scope); !nesting.Ok()) return nesting.GetError();
      // The node is placed at its operator, not at the start of its left operand.
      const SourcePosition position = Take().position;
      auto right = (this->*operand)();
      if (!right.Ok()) return right;
      // The tree so far becomes the left child, so "8 - 3 - 2" builds (8 - 3) - 2.
      tree = MakeExpression(position, ast::Binary{*op, std::move(tree), std::move(right).Value()});
    }
    return tree;
  }

  base::Result<ExpressionPtr> ParseUnary() {
    NestingScope scope(depth_);
    if (auto nesting = Deepen(scope); !nesting.Ok()) return nesting.GetError();
    const SourcePosition position = Current().position;
    std::optional<ast::UnaryOperator> op;
    if (IsPunctuator("-")) op = ast::UnaryOperator::kNegate;
    if (IsPunctuator("!")) op = ast::UnaryOperator::kNot;
    if (!op) return ParsePostfix();
    Take();
    // The operand is another unary expression, so "!-x" nests from the right and "-a * b" is (-a)
    // * b. Postfix steps bind tighter: "-a.b" negates the member. Since the lexer gives no signed
    // numbers, "-5" is a negation of 5.
    auto operand = ParseUnary();
    if (!operand.Ok()) return operand;
    return MakeExpression(position, ast::Unary{*op, std::move(operand).Value()});
  }

  // A primary expression followed by any chain of ".name" and "(arguments)".
  base::Result<ExpressionPtr> ParsePostfix() {
    auto primary = ParsePrimary();
    if (!primary.Ok()) return primary;
    NestingScope scope(depth_);
    ExpressionPtr tree = std::move(primary).Value();
    while (IsPunctuator(".") || IsPunctuator("(")) {
      if (auto nesting = Deepen(scope); !nesting.Ok()) return nesting.GetError();
      // The step takes ownership, leaving tree null until the extended expression comes back.
      // "a.b(c).d" grows outward this way: member b, then the call, then member d around both.
      auto extended = ParsePostfixStep(std::move(tree));
      if (!extended.Ok()) return extended;
      tree = std::move(extended).Value();
    }
    return tree;
  }

  base::Result<ExpressionPtr> ParsePostfixStep(ExpressionPtr object) {
    // Must be read before Take() replaces the current token.
    const bool isCall = IsPunctuator("(");
    const SourcePosition position = Take().position;
    if (isCall) return ParseCallArguments(std::move(object));
    // Any word may follow the dot, keywords included: "o.delete" is a member, because the keyword
    // checks sit in ParseWord and are not reached from here.
    if (Current().kind != TokenKind::kIdentifier) return Expected("a name after '.'");
    std::string name = Take().text;
    return MakeExpression(position, ast::MemberAccess{std::move(object), std::move(name)});
  }

  // A call is placed where its callee starts.
  base::Result<ExpressionPtr> ParseCallArguments(ExpressionPtr callee) {
    // Copied out first, since moving callee into the node leaves the pointer null.
    const SourcePosition position = callee->position;
    ast::Call call{std::move(callee), {}};
    if (!TakePunctuator(")")) {
      // After a comma another argument is required, so "f(a,)" fails with "unexpected ')'".
      do {
        auto argument = ParseExpression();
        if (!argument.Ok()) return argument;
        call.arguments.push_back(std::move(argument).Value());
      } while (TakePunctuator(","));
      if (auto close = Expect(")"); !close.Ok()) return close.GetError();
    }
    return MakeExpression(position, std::move(call));
  }

  base::Result<ExpressionPtr> ParsePrimary() {
    const Token& token = Current();
    const SourcePosition position = token.position;
    switch (token.kind) {
      case TokenKind::kNumber:
        return MakeExpression(position, ast::NumberLiteral{Take().number});
      case TokenKind::kString:
        return MakeExpression(position, ast::StringLiteral{Take().text});
      case TokenKind::kIdentifier:
        return ParseWord();
      case TokenKind::kPunctuator:
        // Parentheses leave no node of their own; they only decide the shape of the tree. A
        // leading "-" or "!" was already taken by ParseUnary.
        if (TakePunctuator("(")) return ParseParenthesized();
        return Unexpected();
      case TokenKind::kEnd:
        return Unexpected();
    }
    return Unexpected();
  }

  // The rest of a parenthesized expression, after its "(".
  base::Result<ExpressionPtr> ParseParenthesized() {
    auto inner = ParseExpression();
    if (!inner.Ok()) return inner;
    if (auto close = Expect(")"); !close.Ok()) return close.GetError();
    return inner;
  }

  base::Result<ExpressionPtr> ParseWord() {
    const SourcePosition position = Current().position;
    // This refers into current_, so it must not be used after Take(); that is why value is worked
    // out first below. Comparisons are case-sensitive, so "True" is an ordinary identifier.
    const std::string& word = Current().text;
    if (word == "true" || word == "false") {
      const bool value = word == "true";
      Take();
      return MakeExpression(position, ast::BooleanLiteral{value});
    }
    if (word == "null") {
      Take();
      return MakeExpression(position, ast::NullLiteral{});
    }
    if (word == "undefined") {
      Take();
      return MakeExpression(position, ast::UndefinedLiteral{});
    }
    // ParseStatement and ParseIf take these words where they are allowed. One that arrives here is
    // misplaced, as in "x = if" or an else without its if.
    if (word == "if" || word == "else" || word == "with") return Unexpected();
    for (std::string_view keyword : kUnsupportedKeywords) {
      if (word == keyword) return ScriptError("unsupported keyword '" + word + "'", position);
    }
    return MakeExpression(position, ast::Identifier{Take().text});
  }

  Lexer lexer_;
  Token current_;
  // Set when the lexer fails and never cleared; Run returns it ahead of any parser error.
  std::optional<base::Error> lexError_;
  // The current nesting level, shared by all NestingScope objects through a reference.
  int depth_ = 0;
};

}  // namespace

// The lexer reads on demand through a view, so source must stay alive until Run returns.
base::Result<ast::Script> ParseActionScript(std::string_view source) {
  return Parser(source).Run();
}

}  // namespace lumiframe::swf
