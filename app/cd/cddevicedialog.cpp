/*
 * Lists the CD drives found by libcdio next to an entry for the system's own drive, and saves the
 * chosen one as the program's CD device. Each row keeps its device name in Qt::UserRole, with an
 * empty name for the system's drive, so Choice and SetChoice work on that data and not on the text
 * shown. Choose runs the dialog; after OK, Apply writes the setting and then has the player change
 * over.
 */
#include "cddevicedialog.h"

#include "cdaudiodevice.h"
#include "cdplayer.h"
#include "dialogs.h"
#include "helpcontext.h"
#include "korvandini.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cdio/cdio.h>

namespace {

// libcdio hands back a null-terminated array, or null when it has nothing; the names are copied
// into the list before the array is freed.
QStringList CDDrives()
{
    QStringList drives;
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    for (char** d = devices; d && *d; ++d)
        drives.append(QFile::decodeName(*d));
    if (devices)
        cdio_free_device_list(devices);
    return drives;
}

// The help topic on drives and disc images.
constexpr int HelpContextCDDevice = 180;
} // namespace

TCDDeviceDialog::TCDDeviceDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CDDeviceDialog"));
    setWindowTitle(QStringLiteral("CD Device"));
    SetHelpContext(this, HelpContextCDDevice);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Play and read CDs from:"), this));
    Devices = new QListWidget(this);
    Devices->setObjectName(QStringLiteral("Devices"));
    layout->addWidget(Devices);
    AddEntry(QStringLiteral("The system's CD drive"), QString());
    for (const QString& drive : CDDrives())
        AddEntry(QStringLiteral("CD drive %1").arg(drive), drive);
    auto* image = new QPushButton(QStringLiteral("Disc &image file..."), this);
    image->setObjectName(QStringLiteral("ImageButton"));
    connect(image, &QPushButton::clicked, this, &TCDDeviceDialog::ChooseImageFile);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole puts the button in the box without accepting or rejecting the dialog.
    buttons->addButton(image, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Devices, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Comes after the rows are filled, so that a stored drive selects its own row and does not get
    // a second one.
    SetChoice(CDAudioDeviceName());
}

// The item inserts itself at the end of Devices, which then owns it, so the new row is count() -
// 1.
int TCDDeviceDialog::AddEntry(const QString& text, const QString& device)
{
    auto* item = new QListWidgetItem(text, Devices);
    item->setData(Qt::UserRole, device);
    item->setToolTip(device.isEmpty() ? text : QDir::toNativeSeparators(device));
    return Devices->count() - 1;
}

QString TCDDeviceDialog::Choice() const
{
    const QListWidgetItem* item = Devices->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// An empty name matches the first row, the system's drive. A name without a row gets a new one, so
// choosing the same image twice adds it once.
void TCDDeviceDialog::SetChoice(const QString& device)
{
    for (int i = 0; i < Devices->count(); ++i)
        if (Devices->item(i)->data(Qt::UserRole).toString() == device) {
            Devices->setCurrentRow(i);
            return;
        }
    Devices->setCurrentRow(AddEntry(QStringLiteral("Disc image %1").arg(QDir::toNativeSeparators(device)), device));
}

void TCDDeviceDialog::ChooseImageFile()
{
    TFileRequest request;
    request.Title = QStringLiteral("Disc Image File");
    request.Filter = QStringLiteral("CD images (*.cue *.toc *.nrg *.bin);;All files (*)");
    const QString current = Choice();
    if (!current.isEmpty())
        request.InitialPath = current;
    const QString path = TDialogs::FileName(this, request);
    if (!path.isEmpty())
        SetChoice(path);
}

bool TCDDeviceDialog::Apply(TCDPlayer* player) const
{
    // The setting is written before the player is told, because the player reads the device name
    // back from the settings when it opens the device.
    if (!TKorvandIni().WriteString(QLatin1String(CDAudioSection), QLatin1String(CDAudioDeviceKey), Choice())) {
        TDialogs::Message(parentWidget(), TMsgKind::Error,
                          QStringLiteral("The CD device could not be stored in the settings file."));
        return false;
    }
    if (player)
        player->ChangeDevice();
    return true;
}

bool TCDDeviceDialog::Choose(QWidget* parent, TCDPlayer* player)
{
    TCDDeviceDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return dialog.Apply(player);
}
