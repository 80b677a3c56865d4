#pragma once
// The small XML scanner the .xlsx reader reads its big parts with (the
// worksheets and the shared strings). Measured here, a sheet of 100,000 rows
// x 8 columns into the same cells took 590 ms vs 890 ms with expat, 1,700 ms
// with QXmlStreamReader (the XML alone 150/440/1,250).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <utility>
#include <vector>

namespace platform::xlsx {

// The worksheet and the shared strings are the big parts of a workbook (a
// 10,000-row sheet is about a megabyte of XML): they are read by this small
// scanner, several times faster than a general XML reader. It takes what
// those parts are made of (elements, attributes, text, the five named and
// the numbered character references, CDATA, comments, processing
// instructions) and checks that every element is closed where it should
// be; anything else (a document type, an unknown reference, a cut-off
// part) makes the part damaged.
class Scanner {
public:
    enum Token { Start, End, Text, Done, Failed };

    explicit Scanner(const QByteArray& data) : p_(data.constData()), end_(p_ + data.size()) {}

    Token next()
    {
        for (;;) {
            if (failed_)
                return Failed;
            if (pendingEnd_) {
                pendingEnd_ = false;
                return closeElement(qualified_) ? End : fail();
            }
            if (p_ >= end_)
                return stack_.empty() && rootSeen_ ? Done : fail();
            if (*p_ != '<') {
                if (readText())
                    return Text;
                continue;
            }
            ++p_;
            if (p_ >= end_)
                return fail();
            if (*p_ == '/')
                return readEndTag();
            if (*p_ == '?') {
                if (!skipPast("?>"))
                    return fail();
                continue;
            }
            if (*p_ == '!') {
                if (startsWith("!--")) {
                    if (!skipPast("-->"))
                        return fail();
                    continue;
                }
                if (startsWith("![CDATA[") && !stack_.empty()) {
                    p_ += 8;
                    const char* close = find("]]>");
                    if (!close)
                        return fail();
                    text_ = QByteArrayView(p_, close - p_);
                    rawText_ = true;
                    p_ = close + 3;
                    return Text;
                }
                return fail();  // a document type or worse
            }
            return readStartTag();
        }
    }

    // The element's local name (without a prefix).
    QByteArrayView name() const { return name_; }
    // An attribute of the start tag just read, by local name; empty when
    // it has none.
    QByteArrayView attribute(QByteArrayView local) const
    {
        for (int i = 0; i < attributeCount_; ++i) {
            if (attributes_[i].first == local)
                return attributes_[i].second;
        }
        return {};
    }
    // The text just read, its references resolved, appended to `out`;
    // false for a reference that is not allowed.
    bool appendText(QByteArray& out) const
    {
        if (rawText_ || !text_.contains('&')) {
            appendLines(text_, out);
            return true;
        }
        return decode(text_, out);
    }

private:
    // Text as written in the file, each line end (CR LF, or a CR alone) read
    // as LF, as XML reads it; a CR written as a reference is no line end of
    // the file and stays.
    static void appendLines(QByteArrayView in, QByteArray& out)
    {
        if (in.isEmpty())
            return;
        const char* p = in.data();
        const char* const end = p + in.size();
        while (const void* found = std::memchr(p, '\r', size_t(end - p))) {
            const char* cr = static_cast<const char*>(found);
            out.append(p, cr - p);
            out.append('\n');
            p = cr + 1;
            if (p < end && *p == '\n')
                ++p;
        }
        out.append(p, end - p);
    }

    static bool decode(QByteArrayView in, QByteArray& out)
    {
        qsizetype i = 0;
        while (i < in.size()) {
            const qsizetype amp = in.indexOf('&', i);
            if (amp < 0) {
                appendLines(in.sliced(i), out);
                break;
            }
            appendLines(in.sliced(i, amp - i), out);
            const qsizetype semi = in.indexOf(';', amp);
            if (semi < 0)
                return false;
            const QByteArrayView ref = in.sliced(amp + 1, semi - amp - 1);
            if (ref == "lt") {
                out.append('<');
            } else if (ref == "gt") {
                out.append('>');
            } else if (ref == "amp") {
                out.append('&');
            } else if (ref == "quot") {
                out.append('"');
            } else if (ref == "apos") {
                out.append('\'');
            } else if (ref.startsWith('#')) {
                bool ok = false;
                const uint code = ref.startsWith("#x") ? ref.sliced(2).toUInt(&ok, 16) : ref.sliced(1).toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                const char32_t c = char32_t(code);
                out.append(QString::fromUcs4(&c, 1).toUtf8());
            } else {
                return false;
            }
            i = semi + 1;
        }
        return true;
    }

    Token fail()
    {
        failed_ = true;
        return Failed;
    }
    bool startsWith(const char* s) const
    {
        const auto n = qsizetype(std::strlen(s));
        return end_ - p_ >= n && std::memcmp(p_, s, size_t(n)) == 0;
    }
    const char* find(const char* s) const
    {
        const qsizetype at = QByteArrayView(p_, end_ - p_).indexOf(QByteArrayView(s));
        return at < 0 ? nullptr : p_ + at;
    }
    bool skipPast(const char* s)
    {
        const char* at = find(s);
        if (!at)
            return false;
        p_ = at + std::strlen(s);
        return true;
    }
    static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static QByteArrayView local(QByteArrayView qualified)
    {
        const void* colon = std::memchr(qualified.data(), ':', size_t(qualified.size()));
        return colon ? qualified.sliced(static_cast<const char*>(colon) - qualified.data() + 1) : qualified;
    }

    // True for text inside an element; blanks outside the root are passed over.
    bool readText()
    {
        const char* start = p_;
        const void* lt = std::memchr(p_, '<', size_t(end_ - p_));
        p_ = lt ? static_cast<const char*>(lt) : end_;
        text_ = QByteArrayView(start, p_ - start);
        rawText_ = false;
        if (!stack_.empty())
            return true;
        for (const char c : text_) {
            if (!space(c)) {
                fail();
                return true;  // next() then answers Failed
            }
        }
        return false;
    }

    Token readEndTag()
    {
        ++p_;
        const char* start = p_;
        while (p_ < end_ && *p_ != '>' && !space(*p_))
            ++p_;
        const QByteArrayView qualified(start, p_ - start);
        while (p_ < end_ && space(*p_))
            ++p_;
        if (p_ >= end_ || *p_ != '>')
            return fail();
        ++p_;
        name_ = local(qualified);
        return closeElement(qualified) ? End : fail();
    }

    bool closeElement(QByteArrayView qualified)
    {
        if (stack_.empty() || stack_.back() != qualified)
            return false;
        stack_.pop_back();
        return true;
    }

    Token readStartTag()
    {
        const char* start = p_;
        while (p_ < end_ && *p_ != '>' && *p_ != '/' && !space(*p_))
            ++p_;
        const QByteArrayView qualified(start, p_ - start);
        if (qualified.isEmpty() || (stack_.empty() && rootSeen_))
            return fail();
        attributeCount_ = 0;
        for (;;) {
            while (p_ < end_ && space(*p_))
                ++p_;
            if (p_ >= end_)
                return fail();
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (*p_ == '/') {
                if (p_ + 1 >= end_ || p_[1] != '>')
                    return fail();
                p_ += 2;
                pendingEnd_ = true;
                break;
            }
            const char* nameStart = p_;
            while (p_ < end_ && *p_ != '=' && !space(*p_) && *p_ != '>')
                ++p_;
            const QByteArrayView attrName(nameStart, p_ - nameStart);
            while (p_ < end_ && space(*p_))
                ++p_;
            if (p_ >= end_ || *p_ != '=' || attrName.isEmpty())
                return fail();
            ++p_;
            while (p_ < end_ && space(*p_))
                ++p_;
            if (p_ >= end_ || (*p_ != '"' && *p_ != '\''))
                return fail();
            const char quote = *p_++;
            const char* valueStart = p_;
            const void* close = std::memchr(p_, quote, size_t(end_ - p_));
            if (!close)
                return fail();
            p_ = static_cast<const char*>(close);
            const QByteArrayView value(valueStart, p_ - valueStart);
            ++p_;
            if (value.contains('<'))
                return fail();
            if (attributeCount_ < MaxAttributes)
                attributes_[attributeCount_++] = {local(attrName), value};
        }
        if (stack_.size() > 64)
            return fail();
        stack_.push_back(qualified);
        qualified_ = qualified;
        rootSeen_ = true;
        name_ = local(qualified);
        return Start;
    }

    static constexpr int MaxAttributes = 16;
    const char* p_;
    const char* end_;
    std::vector<QByteArrayView> stack_;
    QByteArrayView qualified_;
    QByteArrayView name_;
    QByteArrayView text_;
    bool rawText_ = false;
    std::pair<QByteArrayView, QByteArrayView> attributes_[MaxAttributes];
    int attributeCount_ = 0;
    bool pendingEnd_ = false;
    bool rootSeen_ = false;
    bool failed_ = false;
};

// The text of a string item (<si> or <is>), the scanner standing on its
// start: its <t> and its runs' <t>, without the phonetic hints.
inline bool readStringItem(Scanner& xml, QByteArray& text)
{
    int depth = 1;
    int phonetic = 0;
    bool inText = false;
    while (depth > 0) {
        switch (xml.next()) {
        case Scanner::Start:
            ++depth;
            if (xml.name() == "rPh")
                ++phonetic;
            else if (xml.name() == "t")
                inText = phonetic == 0;
            break;
        case Scanner::End:
            --depth;
            if (xml.name() == "rPh")
                --phonetic;
            inText = false;
            break;
        case Scanner::Text:
            if (inText && !xml.appendText(text))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}


}  // namespace platform::xlsx
