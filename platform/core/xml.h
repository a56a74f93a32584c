#pragma once
// The XML document model on libxml2 and libxslt: build elements and attributes, parse a text the
// safe way (no network, no entities or DTDs of the file's own; whitespace-only text, comments
// and processing instructions dropped), walk children by position, read attributes by name, and
// serialise through an XSLT 1.0 stylesheet that is given as text and may touch no file and no
// network.

#include <QByteArray>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace platform {

// A node of an XmlDocument, valid while its document lives; a null node stands for "none".
class XmlNode {
 public:
  XmlNode() = default;
  bool IsNull() const { return node_ == nullptr; }
  bool operator==(const XmlNode& other) const = default;
  bool IsElement() const;
  QString Name() const;
  int ChildCount() const;
  // The child at position i (from 0), or a null node when there is none.
  XmlNode Child(int i) const;
  XmlNode FirstChild() const { return Child(0); }
  XmlNode LastChild() const;
  // The attribute's value, or empty text when the node has no such attribute.
  QString GetAttribute(const QString& name) const;
  // Characters that XML 1.0 cannot carry are left out, so that the document always reads back.
  void SetAttribute(const QString& name, const QString& value);
  // Appends a new element child and returns it.
  XmlNode AppendChild(const QString& name);

 private:
  friend class XmlDocument;
  explicit XmlNode(_xmlNode* n) : node_(n) {}
  _xmlNode* node_ = nullptr;
};

class XmlDocument {
 public:
  enum class ParseResult { Ok, NotWellFormed, DocumentTypeDeclared };

  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the document by the one parsed from bytes (the encoding is the text's own). A
  // document type declaration is refused before anything of it is read.
  ParseResult LoadXml(const QByteArray& bytes);
  // Why the last text was refused, on one line: the parser's reason, then its line in brackets
  // ("invalid character in attribute value (line 4)").
  QString ErrorMessage() const { return error_; }

  XmlNode DocumentElement() const;
  // Makes a new root element; only for an empty document.
  XmlNode CreateRoot(const QString& name);

  // Runs the XSLT 1.0 stylesheet given as text over the document and serialises the result as
  // the stylesheet's output instruction says. False, with ErrorMessage, when it fails.
  bool Transform(const QByteArray& stylesheet, QByteArray& out);

 private:
  _xmlDoc* doc_ = nullptr;
  QString error_;
};

// Text without the characters that XML 1.0 cannot carry (most controls, unpaired surrogates,
// U+FFFE and U+FFFF).
QString XmlCharactersOnly(const QString& text);

}  // namespace platform
