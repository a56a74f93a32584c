#include "platform/core/xml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <climits>
#include <cstdarg>
#include <cstring>

namespace platform {

namespace {

const xmlChar* X(const QByteArray& utf8) {
  return reinterpret_cast<const xmlChar*>(utf8.constData());
}

QString FromX(const xmlChar* s) {
  return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

void InitOnce() {
  static const bool done = [] {
    xmlInitParser();
    // Nothing the program transforms may read or write a file or reach the network, whatever a
    // stylesheet asks for (document(), xsl:import, xsl:document and the like).
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    for (xsltSecurityOption o :
         {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
      xsltSetSecurityPrefs(prefs, o, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(prefs);
    return true;
  }();
  (void)done;
}

xsltSecurityPrefsPtr SecurityPrefs() {
  InitOnce();
  return xsltGetDefaultSecurityPrefs();
}

// Set while a parse runs: a document type declaration stops it.
thread_local bool doctypeSeen = false;

void RefuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  doctypeSeen = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// While it lives, every message of libxml2 comes here instead of the terminal. The first error
// is the one to tell: what comes after it is mostly the parser losing its way.
class ErrorCollector {
 public:
  ErrorCollector()
      : oldStructured_(xmlStructuredError),
        oldContext_(xmlStructuredErrorContext),
        oldGeneric_(xmlGenericError),
        oldGenericContext_(xmlGenericErrorContext) {
    xmlSetStructuredErrorFunc(this, Collect);
    xmlSetGenericErrorFunc(this, Drop);
  }
  ~ErrorCollector() {
    xmlSetStructuredErrorFunc(oldContext_, oldStructured_);
    xmlSetGenericErrorFunc(oldGenericContext_, oldGeneric_);
  }
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  bool Empty() const { return first_.isEmpty(); }
  // "invalid character in attribute value (line 4)". An error found while decoding the text has
  // no line of its own; it takes the line where the parser then met the damage.
  QString First() const {
    return line_ > 0 ? first_ + " (line " + QString::number(line_) + ")" : first_;
  }

 private:
  // libxml2's reason on one line, without the hints it adds for the programmer ("Bytes: 0xFF",
  // "indicate encoding !"), and cut short: it may quote names from the text.
  static QString Reason(const char* message) {
    QString reason = QString::fromUtf8(message ? message : "").trimmed();
    reason = reason.left(reason.indexOf('\n')).trimmed();
    for (const char* hint : {", indicate encoding !", " !"})
      if (reason.endsWith(QLatin1String(hint))) reason.chop(qsizetype(std::strlen(hint)));
    for (QChar& c : reason)
      if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = ' ';
    constexpr int most = 160;
    if (reason.size() > most) reason = reason.left(most) + QChar(0x2026);
    // It follows a colon in the program's messages.
    if (reason.size() > 1 && reason[0].isUpper() && reason[1].isLower())
      reason[0] = reason[0].toLower();
    return reason.isEmpty() ? QStringLiteral("not well-formed") : reason;
  }
  static void Collect(void* self, xmlErrorPtr e) {
    auto* c = static_cast<ErrorCollector*>(self);
    if (!e || e->level < XML_ERR_ERROR) return;
    if (c->first_.isEmpty()) c->first_ = Reason(e->message);
    if (c->line_ <= 0) c->line_ = e->line;
  }
  static void Drop(void*, const char*, ...) {}

  xmlStructuredErrorFunc oldStructured_;
  void* oldContext_;
  xmlGenericErrorFunc oldGeneric_;
  void* oldGenericContext_;
  QString first_;
  int line_ = 0;
};

QString CollectedXsltErrors;
void CollectXsltError(void*, const char* msg, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, msg);
  vsnprintf(buf, sizeof buf, msg, ap);
  va_end(ap);
  if (CollectedXsltErrors.size() < 4096) CollectedXsltErrors += QString::fromUtf8(buf);
}

bool IsBlank(const xmlChar* s) {
  if (!s) return true;
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// Drops the text nodes of whitespace alone, comments and processing instructions, so that
// neither indentation nor a note left by hand counts among children.
void DropIgnorable(xmlNodePtr parent) {
  xmlNodePtr n = parent->children;
  while (n) {
    xmlNodePtr next = n->next;
    if ((n->type == XML_TEXT_NODE && IsBlank(n->content)) || n->type == XML_COMMENT_NODE ||
        n->type == XML_PI_NODE) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    } else if (n->type == XML_ELEMENT_NODE) {
      DropIgnorable(n);
    }
    n = next;
  }
}

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

QString XmlCharactersOnly(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
    } else if (!c.isSurrogate() && IsXmlChar(c.unicode())) {
      out += c;
    }
  }
  return out;
}

// ---- XmlNode ---------------------------------------------------------------------------------

bool XmlNode::IsElement() const {
  return node_ && node_->type == XML_ELEMENT_NODE;
}

QString XmlNode::Name() const {
  return node_ ? FromX(node_->name) : QString();
}

int XmlNode::ChildCount() const {
  if (!node_) return 0;
  int n = 0;
  for (xmlNodePtr c = node_->children; c && n < INT_MAX; c = c->next) ++n;
  return n;
}

XmlNode XmlNode::Child(int i) const {
  if (!node_ || i < 0) return {};
  xmlNodePtr c = node_->children;
  for (; c && i > 0; --i) c = c->next;
  return XmlNode(c);
}

XmlNode XmlNode::LastChild() const {
  return node_ ? XmlNode(node_->last) : XmlNode();
}

QString XmlNode::GetAttribute(const QString& name) const {
  if (!IsElement()) return {};
  xmlChar* v = xmlGetNoNsProp(node_, X(name.toUtf8()));
  QString s = FromX(v);
  xmlFree(v);
  return s;
}

void XmlNode::SetAttribute(const QString& name, const QString& value) {
  if (!IsElement()) return;
  // The value is stored as text: the serialiser writes markup characters and line ends as
  // references, so that they read back exactly.
  xmlSetProp(node_, X(name.toUtf8()), X(XmlCharactersOnly(value).toUtf8()));
}

XmlNode XmlNode::AppendChild(const QString& name) {
  if (!IsElement()) return {};
  return XmlNode(xmlNewChild(node_, nullptr, X(name.toUtf8()), nullptr));
}

// ---- XmlDocument -----------------------------------------------------------------------------

XmlDocument::XmlDocument() {
  InitOnce();
}

XmlDocument::~XmlDocument() {
  if (doc_) xmlFreeDoc(doc_);
}

XmlDocument::ParseResult XmlDocument::LoadXml(const QByteArray& bytes) {
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
  error_.clear();
  if (bytes.size() > INT_MAX) {
    error_ = "the text is too long";
    return ParseResult::NotWellFormed;
  }
  if (bytes.isEmpty()) {
    error_ = "the text is empty";
    return ParseResult::NotWellFormed;
  }
  ErrorCollector errors;
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.constData(), int(bytes.size()));
  if (!ctxt) {
    error_ = "out of memory";
    return ParseResult::NotWellFormed;
  }
  // No network, no entity substitution, no DTD loading, no XInclude, libxml2's size limits kept.
  xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  ctxt->sax->internalSubset = RefuseDoctype;
  ctxt->sax->externalSubset = nullptr;
  // Every message goes to the collector, also those of the encoding conversion, which have no
  // parser context of their own.
  ctxt->sax->serror = nullptr;
  doctypeSeen = false;
  xmlParseDocument(ctxt);
  bool wellFormed = ctxt->wellFormed && !doctypeSeen;
  xmlDocPtr doc = ctxt->myDoc;
  ctxt->myDoc = nullptr;
  ParseResult result = ParseResult::Ok;
  if (doctypeSeen) {
    result = ParseResult::DocumentTypeDeclared;
    error_ = "the text declares a document type";
  } else if (!wellFormed || !doc || !xmlDocGetRootElement(doc)) {
    result = ParseResult::NotWellFormed;
    error_ = errors.Empty() ? QString("not well-formed") : errors.First();
  }
  xmlFreeParserCtxt(ctxt);
  if (result != ParseResult::Ok) {
    if (doc) xmlFreeDoc(doc);
    return result;
  }
  doc_ = doc;
  DropIgnorable(xmlDocGetRootElement(doc_));
  return result;
}

XmlNode XmlDocument::DocumentElement() const {
  return doc_ ? XmlNode(xmlDocGetRootElement(doc_)) : XmlNode();
}

XmlNode XmlDocument::CreateRoot(const QString& name) {
  if (doc_) return {};
  doc_ = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = xmlNewDocNode(doc_, nullptr, X(name.toUtf8()), nullptr);
  xmlDocSetRootElement(doc_, root);
  return XmlNode(root);
}

bool XmlDocument::Transform(const QByteArray& stylesheet, QByteArray& out) {
  out.clear();
  error_.clear();
  if (!doc_) {
    error_ = "no document";
    return false;
  }
  XmlDocument sheet;
  if (sheet.LoadXml(stylesheet) != ParseResult::Ok) {
    error_ = "stylesheet: " + sheet.ErrorMessage();
    return false;
  }
  xsltSecurityPrefsPtr prefs = SecurityPrefs();
  ErrorCollector xmlErrors;
  CollectedXsltErrors.clear();
  xsltSetGenericErrorFunc(nullptr, CollectXsltError);
  bool ok = false;
  xsltStylesheetPtr style = xsltParseStylesheetDoc(sheet.doc_);
  if (style) {
    sheet.doc_ = nullptr;  // the stylesheet owns it now
    xsltTransformContextPtr ctxt = xsltNewTransformContext(style, doc_);
    if (ctxt && xsltSetCtxtSecurityPrefs(prefs, ctxt) == 0) {
      xsltSetTransformErrorFunc(ctxt, nullptr, CollectXsltError);
      xmlDocPtr result = xsltApplyStylesheetUser(style, doc_, nullptr, nullptr, nullptr, ctxt);
      if (result && ctxt->state == XSLT_STATE_OK) {
        xmlChar* text = nullptr;
        int length = 0;
        if (xsltSaveResultToString(&text, &length, result, style) == 0) {
          out = QByteArray(reinterpret_cast<const char*>(text), length);
          ok = true;
        }
        xmlFree(text);
      }
      if (result) xmlFreeDoc(result);
    }
    if (ctxt) xsltFreeTransformContext(ctxt);
    xsltFreeStylesheet(style);
  }
  xsltSetGenericErrorFunc(nullptr, nullptr);
  if (!ok) {
    error_ = CollectedXsltErrors.trimmed();
    error_ = error_.left(error_.indexOf('\n')).trimmed();
    if (error_.isEmpty()) error_ = xmlErrors.Empty() ? "the transform failed" : xmlErrors.First();
  }
  return ok;
}

}  // namespace platform
