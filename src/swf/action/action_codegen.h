// The ActionScript code generator: syntax tree to SWF 5 action records.
#pragma once

#include "base/result.h"
#include "swf/action/action_ast.h"
#include "swf/action/action_code.h"

namespace lumiframe::swf {

// Encodes a parsed script for a SWF 5 player (Flash Player 5 and Ruffle alike):
// - names: push "x"; GetVariable / SetVariable. Members: GetMember / SetMember. Clip
//   properties such as _root._currentFrame are members too, not GetProperty with an index:
//   GetMember is what Flash 5's own authoring tool writes for dot syntax, Flash Player 5 and
//   Ruffle both resolve clip properties through it in any letter case, and it works on any
//   object expression where GetProperty would need a target path.
// - + - * / and comparisons: the typed Add2, Less2 and Equals2, so "Slide_" + n concatenates
//   and 1 == "1" holds. a > b is b < a; a <= b is !(b < a); != is !(a == b).
// - calls: eval(s) is s; GetVariable. int(x) is x; ToInteger. o.m(a, b) is b; a; 2; o; "m";
//   CallMethod. Other names: CallFunction. A call made as a statement drops its result.
//   _root.gotoAndStop('x') stays a method call rather than SetTarget and GotoLabel: it works
//   on any clip expression, needs no target path and leaves no target set if it fails.
// - timeline calls: stop() Stop, play() Play; gotoAndStop(5) GotoFrame 4; gotoAndStop('x')
//   GotoLabel; any other argument GotoFrame2; gotoAndPlay adds Play or sets the play bit.
//   getURL of two literal strings GetURL, otherwise GetURL2.
// - if / else: condition; Not; If over the then-branch, which ends with a Jump over the else.
// - with (o): o is kept in a register and set as the scope. Timeline calls inside the body are
//   method calls on that register: GotoFrame and its kin inside With act on the script's own
//   timeline in Ruffle, and a bare function call found through the With scope may not get o as
//   its clip in Flash Player 5, while a method call on o does the same in both.
// Fails, naming the position, on calls that take a different number of arguments, on a call of
// a timeline function where a value is wanted, on more With levels than there are registers,
// and on strings, branches or With bodies too long for their 16-bit SWF fields.
base::Result<ActionCode> GenerateActionCode(const ast::Script& script);

}  // namespace lumiframe::swf
