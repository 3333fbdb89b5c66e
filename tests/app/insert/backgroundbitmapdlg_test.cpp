// SPDX-License-Identifier: GPL-3.0-or-later
// The background picture dialog: stored choice, files, refusals and the preview.
#include "backgroundbitmapdlg.h"

#include "helpcontext.h"
#include "korvandini.h"
#include "musicalstaff.h"
#include "scriptedresponder.h"

#include <QBuffer>
#include <QComboBox>
#include <QImageReader>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The tests write this settings section before a dialog is built and read it back after one is
// accepted. Its keys are FileName, Selection and Layout.
const QString Section = QStringLiteral("BackgroundBitmap");

// A 24-bit Windows bitmap header for width x height followed by dataBytes of pixels.
QByteArray BmpFile(qint32 width, qint32 height, int dataBytes)
{
    // Rows are padded to four bytes: 64 pixels give (1536 + 31) / 32 * 4 = 192 bytes, so 64 rows
    // need 12288 and the file declares 12342. The product is taken in 64 bits because 40000 x
    // 40000 gives 4800000000; the cast then keeps its low 32 bits. dataBytes is independent of the
    // header, which is how a caller makes a file shorter than it claims.
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const qint32 stride = (width * 24 + 31) / 32 * 4;
    // writeRawData puts down the two letters alone; streaming a C string with << would add a
    // length before it and a terminator after it.
    out.writeRawData("BM", 2);
    out << quint32(54 + qint64(stride) * height) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0)
        << quint32(qint64(stride) * height) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    b.append(QByteArray(dataBytes, char(0x7f)));
    return b;
}

// A bare Windows bitmap header with any fields a hostile file may hold.
QByteArray BmpHeader(qint32 width, qint32 height, quint16 bpp, quint32 offset = 54)
{
    // The file is 118 bytes long whatever the fields say: 54 of header and 64 of filler. A 4 x 4
    // picture at 24 bits needs 4 rows of 12 bytes, 48 in all, so with the default offset its
    // pixels would fit, and a far offset is what puts them out of reach.
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(0xffffffff) << quint32(0) << offset;
    out << quint32(40) << width << height << quint16(1) << bpp << quint32(0) << quint32(0) << qint32(2835)
        << qint32(2835) << quint32(0) << quint32(0);
    b.append(QByteArray(64, char(0x7f)));
    return b;
}

QString UnableToLoad(const QString& path)
{
    // The tests compare whole messages with this text, so the two spaces after the path and the
    // list of formats must change here together with the dialog's wording.
    return QStringLiteral("Unable to load ") + path +
           QStringLiteral(".  Please check that it is a PNG, JPEG, BMP or GIF picture and that it is not damaged.");
}

// A picture of stripes in any format Qt writes.
QByteArray Encoded(const char* format, const QSize& size = QSize(60, 40))
{
    QImage img(size, QImage::Format_RGB32);
    // The colour changes with the parity of x / 5 + y / 5: (0, 0) is blue, (5, 0) is red and (5,
    // 5), with a sum of 2, is blue again.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, (x / 5 + y / 5) % 2 ? qRgb(200, 30, 30) : qRgb(20, 20, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The result of save is not looked at here. A format Qt cannot write leaves the array empty,
    // which picturesBeyondBitmaps checks before it uses the bytes.
    img.save(&buffer, format);
    return bytes;
}

// The smallest GIF: one black pixel, a two-colour table, one image block, the trailer.
QByteArray GifFile()
{
    // The damaged rows count from the end of these bytes. Dropping one removes the trailer 3b;
    // dropping four also removes 44 01 00, so the data block still announces two bytes but holds
    // none.
    return QByteArray::fromHex("474946383961"            // GIF89a
                               "01000100800000"          // 1 x 1, a global table of two colours
                               "000000ffffff"            // black, white
                               "2c000000000100010000"    // the image: at 0, 0, 1 x 1
                               "02024401003b");          // code size, one data block, end, trailer
}

quint32 Crc32(const QByteArray& data)
{
    // This is the checksum PNG puts after each chunk: the register starts with all bits set, takes
    // the bytes lowest bit first and is inverted at the end. A wrong value could get the file
    // refused for its checksum, and the size checks would then prove nothing.
    quint32 c = 0xffffffffu;
    for (char ch : data) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would flip the
        // upper 24 bits of the register as well.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// A PNG signature and header chunk declaring width x height, then an empty data chunk
// (where the decoder stops reading the header) and nothing of the picture.
QByteArray PngHeader(quint32 width, quint32 height)
{
    QByteArray chunk("IHDR");
    // Append starts the stream behind the four letters; WriteOnly would start at position 0 and
    // write over them. PNG numbers are big-endian, the default of QDataStream, so no byte order is
    // set here as it is for the bitmaps.
    QDataStream out(&chunk, QIODevice::Append);
    out << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    QDataStream file(&b, QIODevice::Append);
    // The length counts the data alone, 4 + 4 + 5 = 13 bytes, while the checksum below covers the
    // chunk type as well. That is why the type is built into chunk and the length is not.
    file << quint32(13);
    file.writeRawData(chunk.constData(), int(chunk.size()));
    file << Crc32(chunk);
    file << quint32(0);
    file.writeRawData("IDAT", 4);
    file << Crc32("IDAT");
    return b;
}
} // namespace

// Each test builds its own dialog and looks at it through its accessors, the settings and the
// messages a TScriptedResponder collects. FDir is the one thing the tests share: it holds the
// picture files and is also named as the configuration folder. A responder is declared before the
// dialog, so that anything said while the stored values are being read is recorded too.
class TBackgroundBitmapDlgTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;

    QString Bitmap(const QString& name, const QSize& size, const QColor& colour)
    {
        // The format is given explicitly, so the file is a bitmap whatever its name ends in. An
        // empty string comes back when it cannot be saved.
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = FDir->filePath(name);
        if (!img.save(path, "BMP"))
            return QString();
        return path;
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // The bytes go out unchanged, so a name and its content may disagree, as in the row of a
        // PNG named .bmp. The file is closed when f goes out of scope, before the caller hands the
        // path to a dialog.
        const QString path = FDir->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return path;
    }
    static QStringList ComboItems(const TBackgroundBitmapDlg& dlg)
    {
        QStringList items;
        for (int i = 0; i < dlg.BitmapCombo()->count(); ++i)
            items.append(dlg.BitmapCombo()->itemText(i));
        return items;
    }

    // A bitmap file whose full path is exactly length characters long.
    QString BitmapAtPathOfLength(int length)
    {
        // Folders of 100 letters are added while there is still room for one more and a file name,
        // and the name takes up the rest. With a start of 30 characters and a length of 255, dir
        // grows to 131 and then 232, and the name is 18 letters and ".bmp": 232 + 1 + 22 = 255.
        // Splitting the path this way keeps each part well below the usual limit for one file
        // name.
        QString dir = FDir->filePath(QStringLiteral("deep"));
        while (dir.size() + 1 + 100 + 1 + 20 < length)
            dir += QLatin1Char('/') + QString(100, QLatin1Char('d'));
        const QString name = QString(length - int(dir.size()) - 1 - 4, QLatin1Char('p')) + QStringLiteral(".bmp");
        if (!QDir().mkpath(dir))
            return QString();
        const QString path = dir + QLatin1Char('/') + name;
        QImage img(QSize(3, 3), QImage::Format_RGB32);
        img.fill(Qt::blue);
        // If the temporary folder is itself too long to leave room for a name, the sizes differ
        // and the empty string reports it.
        return path.size() == length && img.save(path, "BMP") ? path : QString();
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls this before each test function and before each row of a data-driven one,
        // so no row sees settings or pictures left by another. The old folder is deleted when the
        // new one takes its place.
        FDir = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    // Laid out for one size: it can be neither resized nor maximised.
    void dialogKeepsItsSize()
    {
        TBackgroundBitmapDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const Qt::WindowFlags flags = dlg.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(dlg.size(), QSize(388, 161));
        // resize is held between the minimum and maximum size of a widget, so the size stays put
        // only when both are fixed at 388 x 161.
        dlg.resize(500, 300);
        QCOMPARE(dlg.size(), QSize(388, 161));
    }

    void firstStartIsNoneCentred()
    {
        // The configuration folder is new and empty, so what is checked here are the defaults and
        // not stored values.
        TBackgroundBitmapDlg dlg;
        QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
        QVERIFY(dlg.Bitmap().isNull());
        QCOMPARE(dlg.BitmapCombo()->currentText(), QStringLiteral("[None]"));
        QCOMPARE(ComboItems(dlg), (QStringList{QStringLiteral("[None]"), QStringLiteral("Musical Staff")}));
        QCOMPARE(dlg.PictureLayout(), TPictureLayout::Center);
        QVERIFY(dlg.LayoutButton(TPictureLayout::Center)->isChecked());
        QCOMPARE(dlg.LayoutButton(TPictureLayout::Center)->text(), QStringLiteral("&Center"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Background Picture"));
        QCOMPARE(OwnHelpContext(&dlg), 90);
        QCOMPARE(dlg.font().pixelSize(), 11);
        QVERIFY(dlg.font().bold());
        QCOMPARE(dlg.OKBtn()->font().pixelSize(), 11);
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<TBackgroundSelection>("wantSelection");
        QTest::addColumn<TPictureLayout>("wantLayout");
        // The rows fix the stored numbers: selection 1 is the staff and 2 a file; layout 0 is
        // tile, 1 centre and 2 stretch. Layouts outside that range but within 16 bits, such as 7
        // and -1, become tile.
        const TBackgroundSelection none = TBackgroundSelection::NoPicture;
        QTest::newRow("staff stretched") << QString() << QStringLiteral("1") << QStringLiteral("2")
                                         << TBackgroundSelection::MusicalStaff << TPictureLayout::Stretch;
        QTest::newRow("staff centred") << QString() << QStringLiteral("1") << QStringLiteral("1")
                                       << TBackgroundSelection::MusicalStaff << TPictureLayout::Center;
        QTest::newRow("file selection without a file")
            << QString() << QStringLiteral("2") << QStringLiteral("0") << none << TPictureLayout::Tile;
        QTest::newRow("layout 7 is tile") << QString() << QStringLiteral("0") << QStringLiteral("7") << none
                                          << TPictureLayout::Tile;
        QTest::newRow("garbage") << QString() << QStringLiteral("x") << QStringLiteral("-1") << none
                                 << TPictureLayout::Tile;
        // Cut to 16 bits, 65537 would be 1 and choose the staff. Expecting no picture shows that
        // the whole number is rejected and the default taken instead.
        QTest::newRow("beyond 16 bits is the default") << QString() << QStringLiteral("65537") << QStringLiteral("65537")
                                                       << none << TPictureLayout::Center;
        // Selection 1 asks for the staff, yet no picture is expected: a stored file name goes
        // before the selection, and when it fails to load the staff does not step in. The stored
        // layout is still kept.
        QTest::newRow("missing file is forgotten") << QStringLiteral("/nowhere/gone.bmp") << QStringLiteral("1")
                                                   << QStringLiteral("1") << none << TPictureLayout::Center;
    }
    void storedValues()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, selection);
        QFETCH(QString, layout);
        QFETCH(TBackgroundSelection, wantSelection);
        QFETCH(TPictureLayout, wantLayout);
        TScriptedResponder responder;
        {
            // The inner block ends ini before the dialog is built, so the dialog reads settings
            // that are completely written.
            TKorvandIni ini;
            ini.WriteString(Section, QStringLiteral("FileName"), fileName);
            ini.WriteString(Section, QStringLiteral("Selection"), selection);
            ini.WriteString(Section, QStringLiteral("Layout"), layout);
        }
        TBackgroundBitmapDlg dlg;
        QCOMPARE(dlg.Selection(), wantSelection);
        QCOMPARE(dlg.PictureLayout(), wantLayout);
        QVERIFY(dlg.LayoutButton(wantLayout)->isChecked());
        QCOMPARE(dlg.Bitmap().isNull(), wantSelection == TBackgroundSelection::NoPicture);
        // A stored file that no longer loads goes silently, and is forgotten in the file.
        QVERIFY(responder.Messages.isEmpty());
        if (!fileName.isEmpty())
            QCOMPARE(TKorvandIni().ReadString(Section, QStringLiteral("FileName"), QStringLiteral("?")), QString());
    }

    void storedFileIsLoadedAgain()
    {
        const QString path = Bitmap(QStringLiteral("stars.bmp"), QSize(30, 20), Qt::blue);
        // Selection is not written at all: a file name that loads is enough to choose the file.
        TKorvandIni().WriteString(Section, QStringLiteral("FileName"), path);
        TBackgroundBitmapDlg dlg;
        QCOMPARE(dlg.Selection(), TBackgroundSelection::PictureFile);
        QCOMPARE(dlg.PictureFile(), path);
        QCOMPARE(dlg.Bitmap().size(), QSize(30, 20));
        QCOMPARE(dlg.BitmapCombo()->currentText(), path);
    }

    void fileThenStaffDropsTheFileItem()
    {
        const QString path = Bitmap(QStringLiteral("a.bmp"), QSize(8, 8), Qt::red);
        TBackgroundBitmapDlg dlg;
        QVERIFY(dlg.SetBitmapFile(path));
        // The file is a third item after the two fixed ones, present while a file is chosen. The
        // items are compared again below because choosing the staff has to remove it.
        QCOMPARE(ComboItems(dlg).size(), 3);
        QCOMPARE(dlg.BitmapCombo()->currentIndex(), 2);
        QCOMPARE(dlg.Bitmap().pixel(0, 0), qRgb(255, 0, 0));
        dlg.SetSelection(TBackgroundSelection::MusicalStaff);
        QCOMPARE(ComboItems(dlg), (QStringList{QStringLiteral("[None]"), QStringLiteral("Musical Staff")}));
        QCOMPARE(dlg.Bitmap(), MusicalStaffPicture());
        QCOMPARE(dlg.Selection(), TBackgroundSelection::MusicalStaff);
    }

    void openButtonChoosesAFile()
    {
        const QString path = Bitmap(QStringLiteral("b.bmp"), QSize(5, 5), Qt::green);
        TScriptedResponder responder;
        // The responder answers the file dialog with this path, so click() returns with the
        // picture already loaded and nothing waits for a user.
        responder.FileAnswers = {path};
        TBackgroundBitmapDlg dlg;
        dlg.OpenBtn()->click();
        QCOMPARE(responder.FileRequests.size(), 1);
        QCOMPARE(responder.FileRequests.first().Title, QStringLiteral("Open Background Picture"));
        QCOMPARE(responder.FileRequests.first().DefaultSuffix, QStringLiteral("bmp"));
        QCOMPARE(responder.FileRequests.first().Filter, TBackgroundBitmapDlg::PictureFilter());
        QCOMPARE(dlg.Selection(), TBackgroundSelection::PictureFile);
        QCOMPARE(dlg.PictureFile(), path);
    }

    // "All pictures" first, holding every ending the entries after it name; every format
    // Qt reads here has its entry, the usual ones under their own names.
    void filterOffersWhatQtReads()
    {
        const QStringList entries = TBackgroundBitmapDlg::PictureFilter().split(QStringLiteral(";;"));
        // Besides counting the entries, this guards the fixed positions up to entries.at(4) read
        // below.
        QVERIFY(entries.size() >= 5);
        QVERIFY(entries.first().startsWith(QStringLiteral("All pictures (")));
        const auto patterns = [](const QString& entry) {
            const qsizetype open = entry.indexOf(QLatin1Char('('));
            // The length leaves out both brackets. In "JPEG pictures (*.jpg *.jpeg)" the bracket
            // is at 14 of 28 characters, so 12 are taken from 15 on: "*.jpg *.jpeg".
            return entry.mid(open + 1, entry.size() - open - 2).split(QLatin1Char(' '));
        };
        QStringList named;
        for (qsizetype i = 1; i < entries.size(); ++i)
            named.append(patterns(entries.at(i)));
        // The lists are compared as they stand, so the first entry must repeat the later patterns
        // in the same order, with nothing added or left out.
        QCOMPARE(patterns(entries.first()), named);
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            QVERIFY2(named.contains(QStringLiteral("*.") + QString::fromLatin1(format).toLower()), format.constData());
        QCOMPARE(entries.at(1), QStringLiteral("PNG pictures (*.png)"));
        QCOMPARE(entries.at(2), QStringLiteral("JPEG pictures (*.jpg *.jpeg)"));
        QCOMPARE(entries.at(3), QStringLiteral("Windows bitmaps (*.bmp)"));
        QCOMPARE(entries.at(4), QStringLiteral("GIF pictures (*.gif)"));
    }

    // Whole pictures of every usual kind are taken as they are.
    void picturesBeyondBitmaps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << QStringLiteral("p.png") << Encoded("PNG") << QSize(60, 40);
        QTest::newRow("jpeg") << QStringLiteral("j.jpg") << Encoded("JPEG") << QSize(60, 40);
        QTest::newRow("gif") << QStringLiteral("g.gif") << GifFile() << QSize(1, 1);
        // The kind is read from the content, not from the name.
        QTest::newRow("png named .bmp") << QStringLiteral("p.bmp") << Encoded("PNG") << QSize(60, 40);
    }
    void picturesBeyondBitmaps()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QVERIFY(!bytes.isEmpty());
        const QString path = WriteFile(name, bytes);
        TScriptedResponder responder;
        TBackgroundBitmapDlg dlg;
        QVERIFY(dlg.SetBitmapFile(path));
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(dlg.Selection(), TBackgroundSelection::PictureFile);
        QCOMPARE(dlg.Bitmap().size(), size);
    }

    // Cut or damaged pictures of any kind are refused, never shown with their missing part
    // filled in; so are pictures whose header declares more than may be used.
    void damagedPicturesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("tooLarge");
        const QByteArray png = Encoded("PNG");
        const QByteArray jpeg = Encoded("JPEG", QSize(300, 200));
        const QByteArray gif = GifFile();
        QTest::newRow("png cut in half") << QStringLiteral("cut.png") << png.left(png.size() / 2) << false;
        // The last 12 bytes are the closing chunk: length, type and checksum of four bytes each,
        // with no data. The pixels are all there, and the picture must be refused even so.
        QTest::newRow("png without its end") << QStringLiteral("end.png") << png.left(png.size() - 12) << false;
        QTest::newRow("jpeg cut in half") << QStringLiteral("cut.jpg") << jpeg.left(jpeg.size() / 2) << false;
        QTest::newRow("jpeg without its end marker") << QStringLiteral("end.jpg") << jpeg.left(jpeg.size() - 2)
                                                     << false;
        QTest::newRow("gif without its trailer") << QStringLiteral("cut.gif") << gif.left(gif.size() - 1) << false;
        QTest::newRow("gif cut in its image") << QStringLiteral("img.gif") << gif.left(gif.size() - 4) << false;
        QTest::newRow("huge png") << QStringLiteral("huge.png") << PngHeader(40000, 40000) << true;
        // The same kind of file as the huge one, but with a size that is allowed. It passes the
        // size check and must then fail for its missing pixels, with the ordinary message.
        QTest::newRow("png header only") << QStringLiteral("head.png") << PngHeader(64, 64) << false;
    }
    void damagedPicturesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, tooLarge);
        const QString path = WriteFile(name, bytes);
        TScriptedResponder responder;
        TBackgroundBitmapDlg dlg;
        QVERIFY(!dlg.SetBitmapFile(path));
        QCOMPARE(responder.Messages.size(), 1);
        if (tooLarge)
            QVERIFY(responder.Messages.first().Text.contains(QStringLiteral("too large")));
        else
            QCOMPARE(responder.Messages.first().Text, UnableToLoad(path));
        QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
        QVERIFY(dlg.Bitmap().isNull());
    }

    void unusableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("text") << QByteArray("not a picture at all") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A 64 x 64 bitmap that holds a tenth of its pixels.
        QTest::newRow("truncated bitmap") << BmpFile(64, 64, 1200) << false;
        // 40000 x 40000 pixels declared in the header: refused before anything is decoded.
        QTest::newRow("huge bitmap") << BmpFile(40000, 40000, 100) << true;
        // Sizes whose rows times stride do not fit 64 bits; the decoder never sees them.
        QTest::newRow("widest negative width") << BmpHeader(-2147483647, 2147483647, 32) << false;
        // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
        // applied. At 32 bits a row takes 2^33 - 4 bytes, and 2^31 rows make 2^64 - 2^33, beyond a
        // signed 64-bit number.
        QTest::newRow("lowest height") << BmpHeader(-2147483647, -2147483647 - 1, 32) << false;
        QTest::newRow("pixels before the header ends") << BmpHeader(4, 4, 24, 0x7fffffff) << false;
    }
    void unusableFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, tooLarge);
        const QString path = WriteFile(QStringLiteral("bad.bmp"), bytes);
        TScriptedResponder responder;
        TBackgroundBitmapDlg dlg;
        // Starting from the staff shows that a refused file does not leave the earlier choice
        // standing: selection, picture and combo all go back to none.
        dlg.SetSelection(TBackgroundSelection::MusicalStaff);
        QVERIFY(!dlg.SetBitmapFile(path));
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.first().Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages.first().Buttons, TMsgButtons::Ok);
        if (tooLarge)
            QVERIFY(responder.Messages.first().Text.contains(QStringLiteral("too large")));
        else
            QCOMPARE(responder.Messages.first().Text, UnableToLoad(path));
        QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
        QVERIFY(dlg.Bitmap().isNull());
        QCOMPARE(dlg.BitmapCombo()->count(), 2);
    }

    void picturePathsHoldUpTo255Characters()
    {
        const QString fits = BitmapAtPathOfLength(255);
        const QString tooLong = BitmapAtPathOfLength(256);
        // Stops here if a path could not be made, since an empty path would be refused for another
        // reason than its length.
        QVERIFY(!fits.isEmpty() && !tooLong.isEmpty());
        TScriptedResponder responder;
        {
            TBackgroundBitmapDlg dlg;
            QVERIFY(dlg.SetBitmapFile(fits));
            QCOMPARE(dlg.PictureFile(), fits);
            QVERIFY(responder.Messages.isEmpty());
            // The same dialog still shows the picture that fitted, so this also covers falling
            // back from a loaded file to none.
            QVERIFY(!dlg.SetBitmapFile(tooLong));
            QCOMPARE(responder.Texts(), QStringList{QStringLiteral("Unable to load ") + tooLong +
                                                    QStringLiteral(".  Its path is longer than 255 characters.")});
            QCOMPARE(responder.Messages.first().Kind, TMsgKind::Error);
            QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
            QCOMPARE(dlg.BitmapCombo()->count(), 2);
        }
        // A stored path that long (written by hand) is forgotten without a word.
        responder.Messages.clear();
        TKorvandIni().WriteString(Section, QStringLiteral("FileName"), tooLong);
        TBackgroundBitmapDlg dlg;
        QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(TKorvandIni().ReadString(Section, QStringLiteral("FileName"), QStringLiteral("?")), QString());
    }

    void okStoresCancelDoesNot()
    {
        const QString path = Bitmap(QStringLiteral("c.bmp"), QSize(4, 4), Qt::black);
        {
            TBackgroundBitmapDlg dlg;
            dlg.SetBitmapFile(path);
            dlg.SetPictureLayout(TPictureLayout::Stretch);
            dlg.CancelBtn()->click();
        }
        {
            TBackgroundBitmapDlg dlg;
            // A new dialog reads the settings again. It finds the defaults, so neither the file
            // nor the stretch layout of the cancelled one was written.
            QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
            QCOMPARE(dlg.PictureLayout(), TPictureLayout::Center);
            dlg.SetBitmapFile(path);
            dlg.LayoutButton(TPictureLayout::Tile)->click();
            QCOMPARE(dlg.PictureLayout(), TPictureLayout::Tile);
            dlg.OKBtn()->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        TKorvandIni ini;
        QCOMPARE(ini.ReadString(Section, QStringLiteral("FileName"), QString()), path);
        // The default of -1 is none of the stored numbers, so a missing key cannot pass for the 2
        // of a file or, below, the 0 of tile.
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("Selection"), -1), 2);
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("Layout"), -1), 0);
        TBackgroundBitmapDlg again;
        QCOMPARE(again.Selection(), TBackgroundSelection::PictureFile);
        QCOMPARE(again.PictureLayout(), TPictureLayout::Tile);
        {
            TBackgroundBitmapDlg dlg;
            dlg.SetSelection(TBackgroundSelection::MusicalStaff);
            dlg.accept();
        }
        // Accepting the staff has to empty the file name, because a name left behind would win
        // over the selection at the next start. ini was created before this dialog was accepted,
        // so its reads must also see values written later through another object.
        QCOMPARE(ini.ReadString(Section, QStringLiteral("FileName"), QStringLiteral("?")), QString());
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("Selection"), -1), 1);
    }

    void comboChoosesAgain()
    {
        const QString path = Bitmap(QStringLiteral("d.bmp"), QSize(6, 6), Qt::red);
        TBackgroundBitmapDlg dlg;
        dlg.SetBitmapFile(path);
        // Qt sends activated when a user picks an item, not when the index is set from code, so
        // the test emits it. The signal does not move the current index, which is still that of
        // the file; the handler has to go by the number it is given.
        Q_EMIT dlg.BitmapCombo()->activated(0);
        QCOMPARE(dlg.Selection(), TBackgroundSelection::NoPicture);
        QCOMPARE(dlg.BitmapCombo()->count(), 2);
        Q_EMIT dlg.BitmapCombo()->activated(1);
        QCOMPARE(dlg.Selection(), TBackgroundSelection::MusicalStaff);
        QVERIFY(!dlg.Bitmap().isNull());
    }

    // The preview box is 150 x 97 and stands for 4 inches; at 96 dpi k = 37 pixels an inch.
    void preview_data()
    {
        QTest::addColumn<TPictureLayout>("layout");
        QTest::addColumn<QPoint>("inside");
        // A point with a negative x means there is nothing outside to check, because tile and
        // stretch cover the whole box. (148, 95) is the last pixel within the frame, which takes
        // column 149 and row 96.
        QTest::addColumn<QPoint>("outside");
        // 96 x 48 picture: tile 37 x 18; centre s = min(150 div 37, 97 div 18) = 4: 148 x 72 at (1, 12).
        QTest::newRow("tile") << TPictureLayout::Tile << QPoint(148, 95) << QPoint(-1, -1);
        // The picture covers x 1 to 148 and y 12 to 83. (2, 13) is just within its top left corner
        // and (75, 10) lies in the white band above it.
        QTest::newRow("centre") << TPictureLayout::Center << QPoint(2, 13) << QPoint(75, 10);
        QTest::newRow("stretch") << TPictureLayout::Stretch << QPoint(148, 95) << QPoint(-1, -1);
    }
    void preview()
    {
        QFETCH(TPictureLayout, layout);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        const QString path = Bitmap(QStringLiteral("e.bmp"), QSize(96, 48), Qt::red);
        TBackgroundBitmapDlg dlg;
        dlg.SetBitmapFile(path);
        dlg.SetPictureLayout(layout);
        QImage box(150, 97, QImage::Format_RGB32);
        // The scale depends on the resolution of the picture painted on, so it is fixed at 96 dpi,
        // 3780 dots per metre, instead of following the screen.
        box.setDotsPerMeterX(qRound(96 / 0.0254));
        box.setDotsPerMeterY(qRound(96 / 0.0254));
        // Grey is none of the colours expected below, so a pixel the preview leaves unpainted
        // fails the comparison.
        box.fill(Qt::gray);
        QPainter p(&box);
        dlg.PaintPreview(p, box.size());
        p.end();
        // The black frame stays over the picture.
        for (const QPoint& edge : {QPoint(0, 0), QPoint(149, 50), QPoint(75, 96), QPoint(0, 96)})
            QCOMPARE(box.pixel(edge), qRgb(0, 0, 0));
        QCOMPARE(box.pixel(inside), qRgb(255, 0, 0));
        if (outside.x() >= 0)
            QCOMPARE(box.pixel(outside), qRgb(255, 255, 255));
        if (layout == TPictureLayout::Center) {
            // The last pixel of the centred picture, 1 + 148 - 1 and 12 + 72 - 1. Together with
            // the white pixel two rows lower it fixes the height and the centring.
            QCOMPARE(box.pixel(148, 83), qRgb(255, 0, 0));
            QCOMPARE(box.pixel(75, 85), qRgb(255, 255, 255));
        }
    }

    void previewWithoutPictureIsWhite()
    {
        TBackgroundBitmapDlg dlg;
        QImage box(150, 97, QImage::Format_RGB32);
        box.fill(Qt::gray);
        QPainter p(&box);
        dlg.PaintPreview(p, box.size());
        p.end();
        // With no picture the inside must still be painted white over the grey, and the frame
        // drawn as usual.
        QCOMPARE(box.pixel(75, 48), qRgb(255, 255, 255));
        QCOMPARE(box.pixel(0, 48), qRgb(0, 0, 0));
    }

    void tinyPictureTilesWithoutHanging()
    {
        // At 37 pixels an inch, one pixel of a 96 dpi picture comes to 37 / 96, which rounds down
        // to 0. A tile step of 0 would never cross the box, and the centre rule would divide 150
        // by 0, so the drawn size has to stay at one or more.
        const QString path = Bitmap(QStringLiteral("f.bmp"), QSize(1, 1), Qt::blue);
        TBackgroundBitmapDlg dlg;
        dlg.SetBitmapFile(path);
        for (TPictureLayout layout : {TPictureLayout::Tile, TPictureLayout::Center}) {
            dlg.SetPictureLayout(layout);
            QImage box(150, 97, QImage::Format_RGB32);
            box.setDotsPerMeterX(qRound(96 / 0.0254));
            box.setDotsPerMeterY(qRound(96 / 0.0254));
            QPainter p(&box);
            dlg.PaintPreview(p, box.size());
            p.end();
            QCOMPARE(box.pixel(75, 48), qRgb(0, 0, 255));
        }
    }
};

// The dialogs are widgets and need the application object this macro creates. The class is
// declared in a source file, so the moc output has to be included below it.
QTEST_MAIN(TBackgroundBitmapDlgTest)
#include "backgroundbitmapdlg_test.moc"
