// XmlNode::Parse: reads one element and its subtree from text.
#include "xml/xml_node.h"
#include "xml/xml_scan.h"

namespace lumiframe::xml {
namespace {

// Element names end at any whitespace, not only at a space, so that a name never holds a tab or
// a line break and an end tag such as "</a\n>" closes "a".
constexpr bool EndsName(char c) { return IsXmlSpace(c) || c == '/' || c == '>'; }
constexpr bool EndsEndTagName(char c) { return IsXmlSpace(c) || c == '>'; }

template <typename Predicate>
std::size_t FindIf(std::string_view text, std::size_t pos, Predicate predicate) {
  while (pos < text.size() && !predicate(text[pos])) ++pos;
  return pos;
}

// Copies raw without the unescaped escape characters; the byte after one is kept as it is.
std::string CopyDroppingEscapes(std::string_view raw, char escapeChar) {
  std::string result;
  result.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == escapeChar && ++i == raw.size()) break;
    result.push_back(raw[i]);
  }
  return result;
}

// The text of a value as the options want it: trimmed, escapes dropped, references decoded.
// Empty when nothing is left after trimming.
std::string ExtractValue(std::string_view raw, const XmlParseOptions& options) {
  if (options.trimValue) {
    const std::size_t first = SkipXmlSpace(raw, 0);
    std::size_t last = raw.size();
    while (last > first && IsXmlSpace(raw[last - 1])) --last;
    raw = raw.substr(first, last - first);
  }
  if (raw.empty()) return {};
  std::string value =
      options.escapeChar != 0 ? CopyDroppingEscapes(raw, options.escapeChar) : std::string(raw);
  if (options.decodeEntities && options.entities != nullptr) {
    options.entities->DecodeInPlace(value);
  }
  return value;
}

}  // namespace

// One parse over one text. The text holds no NUL byte: Parse cuts it at the first one.
class XmlNode::Parser {
 public:
  Parser(std::string_view text, XmlParseOptions& options) : text_(text), options_(options) {}

  // depth counts the elements around node, the root being 1.
  std::optional<std::size_t> ParseElement(XmlNode& node, std::size_t pos, int depth);

 private:
  static constexpr std::size_t kFailed = std::string_view::npos;

  // Each returns the position after what it read, or kFailed.
  std::size_t ParseAttributes(XmlNode& node, std::size_t pos);
  std::size_t ParseAttributeValue(XmlAttribute& attribute, std::size_t pos);
  std::size_t ParseValueUpToNextTag(XmlNode& node, std::size_t pos, std::string_view subject);
  std::optional<std::size_t> ParseContent(XmlNode& node, std::size_t pos, int depth);
  std::optional<std::size_t> ParseEndTag(const XmlNode& node, std::size_t pos);

  bool At(std::size_t pos, char c) const { return pos < text_.size() && text_[pos] == c; }
  bool AtEnd(std::size_t pos) const { return pos >= text_.size(); }
  std::string_view Slice(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }
  void RecordError(XmlParseError code, std::size_t position, std::string text);
  void RecordNotClosed(const XmlNode& node, std::size_t pos, std::string_view subject);

  std::string_view text_;
  XmlParseOptions& options_;
};

std::optional<std::size_t> XmlNode::Parse(std::string_view text, std::size_t position,
                                          XmlParseOptions& options) {
  text = text.substr(0, text.find('\0'));
  if (position > text.size()) position = text.size();
  return Parser(text, options).ParseElement(*this, position, 1);
}

void XmlNode::Parser::RecordError(XmlParseError code, std::size_t position, std::string text) {
  if (options_.errorOccurred) return;
  options_.errorOccurred = true;
  options_.errorPosition = position;
  options_.errorCode = code;
  options_.errorText = std::move(text);
}

std::optional<std::size_t> XmlNode::Parser::ParseElement(XmlNode& node, std::size_t pos,
                                                         int depth) {
  node.Clear();
  const std::size_t open = text_.find('<', pos);
  if (open == std::string_view::npos) return std::nullopt;
  if (At(open + 1, '/')) return open;  // the parent's end tag
  if (depth > kMaxParseDepth) {
    RecordError(XmlParseError::kNestedTooDeep, open,
                "Elements are nested more than " + std::to_string(kMaxParseDepth) + " deep.");
    return std::nullopt;
  }

  const std::size_t nameEnd = FindIf(text_, open + 1, EndsName);
  if (AtEnd(nameEnd)) return std::nullopt;
  node.name_ = Slice(open + 1, nameEnd);

  pos = ParseAttributes(node, nameEnd);
  if (pos == kFailed) return std::nullopt;
  if (text_[pos] == '/') {
    if (At(pos + 1, '>')) return pos + 2;  // an empty element
    RecordError(XmlParseError::kEmptyElementNotClosed, pos + 1, "Element must be closed.");
    return std::nullopt;
  }
  pos += 1;  // past ">"
  if (node.value_.empty()) {
    pos = ParseValueUpToNextTag(node, pos, node.name_);
    if (pos == kFailed) return std::nullopt;
  }
  return ParseContent(node, pos, depth);
}

// Reads attributes up to the ">" or "/" that ends the start tag and returns its position. The
// text ending inside the start tag fails without an error.
std::size_t XmlNode::Parser::ParseAttributes(XmlNode& node, std::size_t pos) {
  while (true) {
    pos = SkipXmlSpace(text_, pos);
    if (AtEnd(pos)) return kFailed;
    if (At(pos, '>') || At(pos, '/')) return pos;
    const std::size_t nameEnd = FindIf(text_, pos, [](char c) { return c == ' ' || c == '='; });
    if (AtEnd(nameEnd)) {
      RecordError(XmlParseError::kBadAttribute, pos, "<" + node.name_ + "> attribute has error ");
      return kFailed;
    }
    XmlAttribute& attribute = node.AddAttribute(Slice(pos, nameEnd), {});
    pos = SkipXmlSpace(text_, nameEnd);
    if (At(pos, '=')) pos = ParseAttributeValue(attribute, SkipXmlSpace(text_, pos + 1));
  }
}

// Reads a quoted or unquoted value starting at pos. A value whose closing quotation mark is
// missing takes the rest of the text.
std::size_t XmlNode::Parser::ParseAttributeValue(XmlAttribute& attribute, std::size_t pos) {
  if (At(pos, '"') || At(pos, '\'')) {
    const std::size_t close = FindUnescaped(text_, pos + 1, text_[pos]);
    attribute.SetValue(ExtractValue(Slice(pos + 1, close), options_));
    return AtEnd(close) ? close : close + 1;
  }
  const std::size_t end = FindAnyUnescaped(text_, pos, " >");
  attribute.SetValue(ExtractValue(Slice(pos, end), options_));
  return end;
}

// Reads the text from pos up to the next unescaped "<" into the node's value; the element must
// not end there. subject names the element in the error message: itself right after its start
// tag, "it" later on.
std::size_t XmlNode::Parser::ParseValueUpToNextTag(XmlNode& node, std::size_t pos,
                                                   std::string_view subject) {
  const std::size_t next = FindUnescaped(text_, pos, '<');
  if (AtEnd(next)) {
    RecordNotClosed(node, pos, subject);
    return kFailed;
  }
  node.value_ = ExtractValue(Slice(pos, next), options_);
  return next;
}

void XmlNode::Parser::RecordNotClosed(const XmlNode& node, std::size_t pos,
                                      std::string_view subject) {
  RecordError(XmlParseError::kElementNotClosed, pos,
              std::string(subject) + " must be closed with </" + node.name_ + ">");
}

// Child elements and text up to the node's end tag. An element still open at the end of the
// text counts as complete.
std::optional<std::size_t> XmlNode::Parser::ParseContent(XmlNode& node, std::size_t pos,
                                                         int depth) {
  while (!AtEnd(pos)) {
    auto child = std::make_unique<XmlNode>();
    child->parent_ = &node;
    const std::optional<std::size_t> afterChild = ParseElement(*child, pos, depth + 1);
    if (!child->name_.empty()) node.children_.push_back(std::move(child));
    if (!afterChild) return std::nullopt;
    pos = *afterChild;

    if (At(pos, '<') && At(pos + 1, '/')) return ParseEndTag(node, pos + 2);
    // Text after a child becomes the value when the node has none yet.
    if (node.value_.empty() && !AtEnd(pos) && !At(pos, '<')) {
      pos = ParseValueUpToNextTag(node, pos, "it");
      if (pos == kFailed) return std::nullopt;
    }
  }
  return pos;
}

// pos is just after "</". Returns the position after the end tag when it names node.
std::optional<std::size_t> XmlNode::Parser::ParseEndTag(const XmlNode& node, std::size_t pos) {
  pos = SkipXmlSpace(text_, pos);
  const std::size_t nameEnd = FindIf(text_, pos, EndsEndTagName);
  if (AtEnd(nameEnd)) {
    RecordNotClosed(node, pos, "it");
    return std::nullopt;
  }
  const std::string_view endName = Slice(pos, nameEnd);
  if (endName == node.name_) return nameEnd + 1;
  RecordError(XmlParseError::kEndTagMismatch, nameEnd + 1,
              "'<" + node.name_ + "> ... </" + std::string(endName) + ">' is not wel-formed.");
  return std::nullopt;
}

}  // namespace lumiframe::xml
