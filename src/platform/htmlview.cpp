#include "htmlview.h"

#include "files.h"
#include "gbkcodec.h"
#include "paths.h"

#include <QRegularExpression>

namespace parvix {

namespace {

QString missingPage(const QString &nativePath)
{
    return QString::fromUtf8(u8"<html><body><h2>无法显示这一页</h2>"
                             u8"<p>找不到这个页面文件，或者它无法读取：</p><p><b>%1</b></p>"
                             u8"<p>请检查教程文件夹是否完整。</p></body></html>")
        .arg(nativePath.toHtmlEscaped());
}

} // namespace

QString decodeHtmlPage(const QByteArray &bytes)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(2048));
    const QString name = charset.match(head).captured(1).toLower();
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8"))
        return QString::fromUtf8(bytes);
    // The pages are GBK like every other text of the system; gb2312 and gb18030 read the same.
    return decodeGbk(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

HtmlView::HtmlView(QWidget *parent) : QTextBrowser(parent)
{
    // Links are followed here, so that only local pages open and nothing starts a browser.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::followLink);
}

void HtmlView::navigateTo(std::string_view systemPath)
{
    showFile(toNativePath(systemPath));
}

void HtmlView::showFile(const QString &nativePath, const QString &fragment)
{
    m_requestedFile = nativePath;
    // The view reads the page through loadResource, which also serves its pictures.
    if (!isReadableFile(nativePath)) {
        setHtml(missingPage(nativePath));
        return;
    }
    QUrl url = QUrl::fromLocalFile(nativePath);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    // The same page again is read anew: it may have changed, or been missing before.
    if (url.adjusted(QUrl::RemoveFragment) != source().adjusted(QUrl::RemoveFragment)) {
        setSource(url);
        return;
    }
    reload();
    if (!fragment.isEmpty())
        scrollToAnchor(fragment);
}

void HtmlView::followLink(const QUrl &link)
{
    if (link.isRelative() && link.path().isEmpty()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile())
        return;
    showFile(target.toLocalFile(), target.fragment());
}

// Every local file the page needs (the page, its pictures, a style sheet) is read by its
// native name, byte for byte, so a page in a folder whose name is not UTF-8 shows whole.
QVariant HtmlView::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    const std::optional<Text> bytes = tryLoadNativeFileBytes(url.toLocalFile());
    if (type == QTextDocument::HtmlResource)
        return bytes ? decodeHtmlPage(QByteArray::fromStdString(*bytes)) : missingPage(url.toLocalFile());
    if (!bytes)
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return decodeHtmlPage(QByteArray::fromStdString(*bytes));
    return QByteArray::fromStdString(*bytes);
}

} // namespace parvix
