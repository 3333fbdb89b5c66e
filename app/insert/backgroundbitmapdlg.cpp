// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgroundbitmapdlg.h"

#include "dialogs.h"
#include "helpcontext.h"
#include "insertsettings.h"
#include "korvandini.h"
#include "musicalstaff.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <climits>

// The preview box; it asks the dialog to paint it.
class TPicturePreview : public QWidget {
public:
    explicit TPicturePreview(TBackgroundBitmapDlg* dlg) : QWidget(dlg), FDlg(dlg) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        FDlg->PaintPreview(p, size());
    }

private:
    TBackgroundBitmapDlg* FDlg;
};

namespace {
// Windows bitmaps without compression must hold every row their header promises; the
// decoder would otherwise fill the missing part and print it as if it were the picture.
// declared receives the size the header announces, when it is a Windows bitmap.
bool BitmapComplete(const QString& path, qint64 fileSize, QSize* declared)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(54);
    if (h.size() < 30 || !h.startsWith("BM"))
        return true; // not a Windows bitmap: the decoder decides
    const auto u32 = [&h](int at) {
        return quint32(quint8(h[at])) | quint32(quint8(h[at + 1])) << 8 | quint32(quint8(h[at + 2])) << 16 |
               quint32(quint8(h[at + 3])) << 24;
    };
    const auto u16 = [&h](int at) { return quint16(quint8(h[at]) | quint8(h[at + 1]) << 8); };
    const quint32 headerSize = u32(14);
    if (headerSize < 40 || h.size() < 34)
        return true; // the old OS/2 header: left to the decoder
    const qint64 offset = u32(10);
    const qint64 width = qint32(u32(18));
    const qint64 height = qint32(u32(22));
    const int bpp = u16(28);
    const quint32 compression = u32(30);
    if (width > 0 && width <= INT_MAX && qAbs(height) <= INT_MAX)
        *declared = QSize(int(width), int(qAbs(height)));
    if (compression != 0 && compression != 3)
        return true; // run-length encoded: its size is not known in advance
    const qint64 stride = (qAbs(width) * bpp + 31) / 32 * 4;
    const qint64 rows = qAbs(height);
    // Divided, not multiplied: a hostile header's rows times stride need not fit 64 bits.
    if (offset > fileSize)
        return false;
    return rows == 0 || stride <= (fileSize - offset) / rows;
}

// A PNG file whose chunks do not run on to the closing IEND chunk was cut short.
bool PngComplete(const QByteArray& d)
{
    qint64 at = 8;
    while (at + 12 <= d.size()) {
        const quint32 length = quint32(quint8(d[at])) << 24 | quint32(quint8(d[at + 1])) << 16 |
                               quint32(quint8(d[at + 2])) << 8 | quint32(quint8(d[at + 3]));
        if (d.mid(at + 4, 4) == "IEND")
            return true;
        at += 12 + qint64(length);
    }
    return false;
}

// A JPEG file ends its compressed data with the end-of-image marker; a cut one would be
// decoded with the missing part painted grey. The segments before the first scan (which
// may hold a thumbnail with its own end marker) are skipped by their lengths.
bool JpegComplete(const QByteArray& d)
{
    qint64 at = 2;
    while (at + 4 <= d.size()) {
        if (quint8(d[at]) != 0xff)
            return false;
        const quint8 marker = quint8(d[at + 1]);
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9)
            return true;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        const qint64 length = quint8(d[at + 2]) << 8 | quint8(d[at + 3]);
        if (length < 2)
            return false;
        at += 2 + length;
        if (marker == 0xda) // start of scan: compressed data up to the end marker
            break;
    }
    for (qint64 i = std::max<qint64>(at, 2); i + 1 < d.size(); ++i)
        if (quint8(d[i]) == 0xff && quint8(d[i + 1]) == 0xd9)
            return true;
    return false;
}

// A GIF file's blocks must run on to its trailer byte.
bool GifComplete(const QByteArray& d)
{
    if (d.size() < 13)
        return false;
    const auto colourTable = [](quint8 flags) { return flags & 0x80 ? 3 * (2 << (flags & 7)) : 0; };
    qint64 at = 13 + colourTable(quint8(d[10]));
    // Sub-blocks: a length byte and that many bytes, until a length of 0.
    const auto skipSubBlocks = [&d](qint64 pos) {
        while (pos < d.size() && quint8(d[pos]) != 0)
            pos += 1 + quint8(d[pos]);
        return pos < d.size() ? pos + 1 : qint64(-1);
    };
    while (at >= 0 && at < d.size()) {
        const quint8 block = quint8(d[at]);
        if (block == 0x3b)
            return true;
        if (block == 0x21) {
            at = at + 2 <= d.size() ? skipSubBlocks(at + 2) : -1;
        } else if (block == 0x2c) {
            if (at + 10 > d.size())
                return false;
            at += 10 + colourTable(quint8(d[at + 9]));
            at = at + 1 <= d.size() ? skipSubBlocks(at + 1) : -1; // after the LZW code size
        } else {
            return false;
        }
    }
    return false;
}

// False when the file is a PNG, JPEG or GIF picture that was cut short or is damaged in its
// structure; other kinds are left to their decoders.
bool PictureComplete(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray d = f.readAll();
    if (d.startsWith("\x89PNG\r\n\x1a\n"))
        return PngComplete(d);
    if (d.startsWith("\xff\xd8"))
        return JpegComplete(d);
    if (d.startsWith("GIF87a") || d.startsWith("GIF89a"))
        return GifComplete(d);
    return true;
}

QString LoadError(const QString& path)
{
    return QCoreApplication::translate("TBackgroundBitmapDlg", "Unable to load ") + path +
           QCoreApplication::translate(
               "TBackgroundBitmapDlg",
               ".  Please check that it is a PNG, JPEG, BMP or GIF picture and that it is not damaged.");
}

// How the open dialog names the kinds of picture, by the formats' names in Qt.
struct TPictureKind {
    const char* Name;
    const char* Formats; // space-separated, also the file name endings
};
constexpr TPictureKind PictureKinds[] = {
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "PNG pictures"), "png"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "JPEG pictures"), "jpg jpeg"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "Windows bitmaps"), "bmp"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "GIF pictures"), "gif"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "Icons"), "ico cur"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "Portable pixmaps"), "pbm pgm ppm"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "X bitmaps"), "xbm"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "X pixmaps"), "xpm"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "TIFF pictures"), "tif tiff"},
    {QT_TRANSLATE_NOOP("TBackgroundBitmapDlg", "WebP pictures"), "webp"},
};
} // namespace

TBackgroundBitmapDlg::TBackgroundBitmapDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Background Picture"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(388, 161);
    SetHelpContext(this, 90);
    // The designed size and weight, in the desktop's family.
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);

    FPaintBox = new TPicturePreview(this);
    FPaintBox->setObjectName(QStringLiteral("PaintBox"));
    FPaintBox->setGeometry(20, 13, 150, 97);
    FPaintBox->setAccessibleName(tr("Preview"));
    FPaintBox->setAccessibleDescription(tr("The chosen picture as it will lie under the sides of the insert."));
    FStaffImage = MusicalStaffPicture();

    FLayout = new QGroupBox(tr("Layout"), this);
    FLayout->setObjectName(QStringLiteral("Layout"));
    FLayout->setGeometry(189, 8, 98, 97);
    FLayoutButtons = new QButtonGroup(this);
    const QString captions[3] = {tr("&Tile"), tr("&Center"), tr("&Stretch")};
    const QString descriptions[3] = {tr("The picture repeated at its own size."),
                                     tr("The picture once in each band, enlarged as far as it fits."),
                                     tr("The picture stretched over each band.")};
    const char* names[3] = {"TileButton", "CenterButton", "StretchButton"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(captions[i], FLayout);
        rb->setObjectName(QString::fromLatin1(names[i]));
        rb->setAccessibleDescription(descriptions[i]);
        rb->setGeometry(10, 20 + i * 24, 84, 20);
        FLayoutButtons->addButton(rb, i);
    }
    // The buttons' ids are the layouts' numbers.
    connect(FLayoutButtons, &QButtonGroup::idClicked, this,
            [this](int id) { SetPictureLayout(TPictureLayout(id)); });

    FOKBtn = new QPushButton(tr("OK"), this);
    FOKBtn->setObjectName(QStringLiteral("OKBtn"));
    FOKBtn->setGeometry(299, 8, 75, 25);
    FOKBtn->setDefault(true);
    FCancelBtn = new QPushButton(tr("Cancel"), this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    FCancelBtn->setGeometry(299, 39, 75, 25);
    FOpenBtn = new QPushButton(tr("&Open..."), this);
    FOpenBtn->setObjectName(QStringLiteral("OpenBtn"));
    FOpenBtn->setAccessibleDescription(tr("Choose a picture file."));
    FOpenBtn->setGeometry(299, 120, 75, 25);
    connect(FOKBtn, &QPushButton::clicked, this, &TBackgroundBitmapDlg::accept);
    connect(FCancelBtn, &QPushButton::clicked, this, &TBackgroundBitmapDlg::reject);
    connect(FOpenBtn, &QPushButton::clicked, this, &TBackgroundBitmapDlg::OpenClicked);

    FBitmapCombo = new QComboBox(this);
    FBitmapCombo->setObjectName(QStringLiteral("BitmapCombo"));
    FBitmapCombo->setGeometry(20, 123, 247, 24);
    FBitmapCombo->addItem(tr("[None]"));
    FBitmapCombo->addItem(tr("Musical Staff"));
    FBitmapCombo->setAccessibleName(tr("Picture"));
    FBitmapCombo->setAccessibleDescription(
        tr("The picture printed under the sides: none, the musical staff or a file."));
    connect(FBitmapCombo, &QComboBox::activated, this, &TBackgroundBitmapDlg::ComboActivated);

    ReadStoredChoice();
    FOKBtn->setFocus();
    TDialogs::MakeFixedSize(this);
}

TBackgroundBitmapDlg::~TBackgroundBitmapDlg() = default;

QWidget* TBackgroundBitmapDlg::PaintBox() const { return FPaintBox; }

QRadioButton* TBackgroundBitmapDlg::LayoutButton(TPictureLayout layout) const
{
    return qobject_cast<QRadioButton*>(FLayoutButtons->button(InsertValues::ToNumber(layout)));
}

void TBackgroundBitmapDlg::ReadStoredChoice()
{
    TKorvandIni ini;
    const QString section = InsertSettings::BackgroundSection();
    const QString file = ini.ReadString(section, InsertSettings::FileNameKey(), QString());
    if (!file.isEmpty()) {
        QImage probe;
        if (LoadPicture(file, &probe, nullptr)) {
            FPictureFile = file;
            ApplySelection(SelectFile);
        } else {
            // A picture that has gone away since is forgotten without a word.
            ApplySelection(SelectNone);
            ini.WriteString(section, InsertSettings::FileNameKey(), QString());
        }
    } else {
        const auto sel = InsertValues::FromNumber<TBackgroundSelection>(
            ini.ReadInt16(section, InsertSettings::SelectionKey(), InsertSettings::DefaultSelection));
        // A file is named by its path; without one, there is none.
        ApplySelection(sel == SelectStaff ? SelectStaff : SelectNone);
    }
    const int layout =
        ini.ReadInt16(section, InsertSettings::BackgroundLayoutKey(), InsertSettings::DefaultBackgroundLayout);
    SetPictureLayout(InsertValues::FromNumber<TPictureLayout>(layout).value_or(LayoutTile));
}

bool TBackgroundBitmapDlg::LoadPicture(const QString& path, QImage* image, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        if (image)
            *image = QImage();
        return false;
    };
    // The stored choice holds up to 255 characters; a longer path would come back as
    // another file's, so it is not taken at all.
    if (path.size() > MaxPicturePath)
        return fail(tr("Unable to load ") + path + tr(".  Its path is longer than %1 characters.").arg(MaxPicturePath));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return fail(LoadError(path));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QSize size = reader.size();
    const bool complete = BitmapComplete(path, info.size(), &size);
    if (size.isValid() &&
        (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
         qint64(size.width()) * size.height() > MaxPicturePixels)) {
        return fail(tr("Unable to load ") + path +
                    tr(".  The picture is too large (%1 x %2 pixels); pictures of up to %3 pixels a side can be used.")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MaxPictureSide));
    }
    if (!complete || !PictureComplete(path))
        return fail(LoadError(path));
    QImage img;
    if (!reader.read(&img) || img.isNull() || img.width() <= 0 || img.height() <= 0)
        return fail(LoadError(path));
    if (img.width() > MaxPictureSide || img.height() > MaxPictureSide)
        return fail(LoadError(path));
    if (image)
        *image = img.convertToFormat(QImage::Format_RGB32);
    return true;
}

void TBackgroundBitmapDlg::ApplySelection(TBackgroundSelection selection)
{
    if (!InsertValues::IsChoice(selection))
        selection = SelectNone;
    FBitmap = QImage();
    FSelection = selection;
    if (selection == SelectFile) {
        if (FBitmapCombo->count() < 3)
            FBitmapCombo->addItem(FPictureFile);
        else
            FBitmapCombo->setItemText(2, FPictureFile);
    } else {
        while (FBitmapCombo->count() > 2)
            FBitmapCombo->removeItem(2);
    }
    // The entries of the list stand in the order of the numbers.
    FBitmapCombo->setCurrentIndex(InsertValues::ToNumber(selection));
    if (selection == SelectStaff) {
        FBitmap = FStaffImage.copy();
    } else if (selection == SelectFile) {
        QString error;
        if (!LoadPicture(FPictureFile, &FBitmap, &error)) {
            TDialogs::Message(this, TMsgKind::Error, error);
            ApplySelection(SelectNone);
            return;
        }
    }
    FPaintBox->update();
}

void TBackgroundBitmapDlg::SetSelection(TBackgroundSelection selection)
{
    ApplySelection(selection == SelectStaff ? SelectStaff : SelectNone);
}

bool TBackgroundBitmapDlg::SetBitmapFile(const QString& path)
{
    FPictureFile = path;
    ApplySelection(SelectFile);
    return FSelection == SelectFile;
}

void TBackgroundBitmapDlg::SetPictureLayout(TPictureLayout layout)
{
    if (!InsertValues::IsChoice(layout))
        layout = LayoutTile;
    FPictureLayout = layout;
    if (QAbstractButton* b = FLayoutButtons->button(InsertValues::ToNumber(layout)))
        b->setChecked(true);
    FPaintBox->update();
}

void TBackgroundBitmapDlg::ComboActivated(int index)
{
    const auto chosen = InsertValues::FromNumber<TBackgroundSelection>(index);
    if (chosen == SelectStaff)
        ApplySelection(SelectStaff);
    else if (chosen == SelectFile)
        SetBitmapFile(FBitmapCombo->itemText(index));
    else
        ApplySelection(SelectNone);
}

void TBackgroundBitmapDlg::OpenClicked()
{
    TFileRequest req;
    req.Mode = TFileRequest::Open;
    req.Kind = TFileKind::Picture;
    req.Title = tr("Open Background Picture");
    req.Filter = PictureFilter();
    req.DefaultSuffix = QStringLiteral("bmp");
    if (FSelection == SelectFile)
        req.InitialPath = FPictureFile;
    const QString path = TDialogs::FileName(this, req);
    if (!path.isEmpty())
        SetBitmapFile(path);
}

QString TBackgroundBitmapDlg::PictureFilter()
{
    QStringList readable;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        readable.append(QString::fromLatin1(f).toLower());
    readable.removeDuplicates();
    QStringList entries;
    QStringList all;
    const auto add = [&](const QString& name, const QStringList& endings) {
        QStringList patterns;
        for (const QString& e : endings)
            patterns.append(QStringLiteral("*.") + e);
        entries.append(name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
        all.append(patterns);
    };
    for (const TPictureKind& kind : PictureKinds) {
        QStringList endings;
        for (const QString& e : QString::fromLatin1(kind.Formats).split(QLatin1Char(' ')))
            if (readable.removeAll(e) > 0)
                endings.append(e);
        // "jpg" and "jpeg" name one format: either brings both endings.
        if (!endings.isEmpty())
            add(tr(kind.Name), QString::fromLatin1(kind.Formats).split(QLatin1Char(' ')));
    }
    // Formats a plug-in adds that have no name here.
    readable.sort();
    for (const QString& e : std::as_const(readable))
        add(tr("%1 pictures").arg(e.toUpper()), {e});
    all.removeDuplicates();
    entries.prepend(tr("All pictures") + QStringLiteral(" (") + all.join(QLatin1Char(' ')) + QLatin1Char(')'));
    return entries.join(QStringLiteral(";;"));
}

void TBackgroundBitmapDlg::accept()
{
    TKorvandIni ini;
    const QString section = InsertSettings::BackgroundSection();
    ini.WriteString(section, InsertSettings::FileNameKey(), FSelection == SelectFile ? FPictureFile : QString());
    ini.WriteInteger(section, InsertSettings::SelectionKey(), InsertValues::ToNumber(FSelection));
    ini.WriteInteger(section, InsertSettings::BackgroundLayoutKey(), InsertValues::ToNumber(FPictureLayout));
    QDialog::accept();
}

void TBackgroundBitmapDlg::PaintPreview(QPainter& painter, const QSize& box) const
{
    const int bw = box.width();
    const int bh = box.height();
    painter.save();
    painter.fillRect(QRect(0, 0, bw, bh), Qt::white);
    if (!FBitmap.isNull()) {
        painter.setClipRect(QRect(1, 1, bw - 2, bh - 2));
        if (FPictureLayout == LayoutStretch) {
            painter.drawImage(QRect(0, 0, bw, bh), FBitmap);
        } else {
            // The box stands for the insert's 4 inches.
            const int k = bw / 4;
            const int dpi = std::max(1, painter.device()->logicalDpiX());
            const int tw = std::max(1, int(qint64(FBitmap.width()) * k / dpi));
            const int th = std::max(1, int(qint64(FBitmap.height()) * k / dpi));
            if (FPictureLayout == LayoutTile) {
                if (qint64(bw / tw + 1) * (bh / th + 1) > 20000) {
                    // Too small to tell the tiles apart: the same look for far less work.
                    const QImage tile = FBitmap.scaled(tw, th);
                    painter.drawTiledPixmap(QRect(0, 0, bw, bh), QPixmap::fromImage(tile));
                } else {
                    for (int y = 0; y < bh; y += th)
                        for (int x = 0; x < bw; x += tw)
                            painter.drawImage(QRect(x, y, tw, th), FBitmap);
                }
            } else {
                const int s = std::max(1, std::min(bw / tw, bh / th));
                painter.drawImage(QRect((bw - s * tw) / 2, (bh - s * th) / 2, s * tw, s * th), FBitmap);
            }
        }
        painter.setClipping(false);
    }
    // The frame stays black over any picture, as if the picture were ANDed into the box.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, bw - 1, bh - 1));
    painter.restore();
}
