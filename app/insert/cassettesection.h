#pragma once

#include <QStringList>
#include <QTextEdit>

class QAction;
class QMenu;

// The editable text of a flap of the insert, with a right-button menu for the alignment
// and the font. The printed flap uses its lines, alignment and font.
class TCassetteSection : public QTextEdit {
    Q_OBJECT
public:
    // Same numbers as the printed section: 0 left, 1 right, 2 centred.
    enum TAlignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit TCassetteSection(QWidget* parent = nullptr);
    ~TCassetteSection() override;

    int Alignment() const { return FAlignment; }
    void SetAlignment(int alignment);
    // One entry per line of the text, as typed.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    QMenu* PopupMenu() const { return FMenu; }
    QAction* LeftAction() const { return FLeft; }
    QAction* CenterAction() const { return FCenter; }
    QAction* RightAction() const { return FRight; }
    QAction* FontAction() const { return FFont; }

Q_SIGNALS:
    void AlignmentChanged(int alignment);
    void FontChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ApplyAlignment();
    void ChooseFont();

    int FAlignment = AlignLeft;
    QMenu* FMenu = nullptr;
    QAction* FLeft = nullptr;
    QAction* FCenter = nullptr;
    QAction* FRight = nullptr;
    QAction* FFont = nullptr;
};
