// The ActionScript parser: script text to a syntax tree.
#pragma once

#include <string_view>

#include "base/result.h"
#include "swf/action/action_ast.h"

namespace lumiframe::swf {

// Nesting deeper than this (statements, parentheses, operator chains) is refused, so that
// neither the parser nor the code generator can run out of stack on hostile input.
inline constexpr int kMaxScriptNesting = 100;

// Parses a script of statements: expression statements, assignments to variables and members,
// if / else, with, blocks and empty statements. Expressions: numbers, strings, true, false,
// null, undefined, names, member access with ".", calls, unary - and !, * /, + -,
// < > <= >=, == != and parentheses. Assignment is a statement, not an expression. A statement
// ends with ";", or without it before "}", at the end or at a line break. Fails with the
// position of the first error.
base::Result<ast::Script> ParseActionScript(std::string_view source);

}  // namespace lumiframe::swf
