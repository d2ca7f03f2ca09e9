// comment
/* block */ x = -1.5 + 2 * (3 - y) / 4;
if (a >= b) { with(c) { play(); } } else if (a != 'b') gotoAndPlay(n); else getURL(u)
z = !null == undefined; f(true, false); eval("\x41\u00fc");