// The syntax tree of an ActionScript script, as the parser builds it and the code generator reads
// it.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "swf/action/action_source_position.h"

namespace lumiframe::swf::ast {

struct Expression;
struct Statement;
using ExpressionPtr = std::unique_ptr<Expression>;
using StatementPtr = std::unique_ptr<Statement>;

struct NumberLiteral {
  double value = 0;
};
struct StringLiteral {
  std::string value;
};
struct BooleanLiteral {
  bool value = false;
};
struct NullLiteral {};
struct UndefinedLiteral {};
struct Identifier {
  std::string name;  // as written; SWF 5 resolves names case-insensitively
};
struct MemberAccess {  // object.name
  ExpressionPtr object;
  std::string name;
};
struct Call {  // callee(arguments)
  ExpressionPtr callee;
  std::vector<ExpressionPtr> arguments;
};
enum class UnaryOperator { kNegate, kNot };
struct Unary {
  UnaryOperator op;
  ExpressionPtr operand;
};
enum class BinaryOperator {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kEqual,
  kNotEqual,
  kLess,
  kGreater,
  kLessOrEqual,
  kGreaterOrEqual,
};
struct Binary {
  BinaryOperator op;
  ExpressionPtr left;
  ExpressionPtr right;
};
struct Expression {
  SourcePosition position;
  std::variant<NumberLiteral, StringLiteral, BooleanLiteral, NullLiteral, UndefinedLiteral,
               Identifier, MemberAccess, Call, Unary, Binary>
      node;
};

struct ExpressionStatement {  // evaluated for its effect; a value it leaves is dropped
  ExpressionPtr expression;
};
struct Assignment {  // target = value; the target is an Identifier or a MemberAccess
  ExpressionPtr target;
  ExpressionPtr value;
};
struct Block {  // { statements }; an empty statement ";" is an empty block
  std::vector<StatementPtr> statements;
};
struct If {
  ExpressionPtr condition;
  StatementPtr then;
  StatementPtr otherwise;  // null without else
};
struct With {
  ExpressionPtr object;
  StatementPtr body;
};

struct Statement {
  SourcePosition position;
  std::variant<ExpressionStatement, Assignment, Block, If, With> node;
};

struct Script {
  std::vector<StatementPtr> statements;
};

}  // namespace lumiframe::swf::ast
