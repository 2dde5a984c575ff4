// A panel of the main window's status bar: a label that shows its text uncut where it fits and
// carries the whole text as its tool tip where the panel is too narrow for it.
#pragma once

#include <QLabel>
#include <QStringList>

class Statuspanel : public QLabel {
public:
    explicit Statuspanel(QWidget* parent = nullptr);

    // Sets the text and renews the tool tip.
    void setStatustext(const QString& text);
    // Whether the whole text fits into the panel as it is now.
    bool textPasst() const;
    // The width a panel needs to show every one of these texts whole.
    int breiteFür(const QStringList& texte) const;
    // The width the panel asks the bar for whatever its text (0: its text's width). A narrow
    // window may still squeeze it down to 40 pixels.
    void setWunschbreite(int pixel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void toolTipErneuern();
    int wunschbreite_ = 0;
};

// The longest texts the program writes into panels 2, 3 and 4, by which their widths are set
// (panel 5, the counts, takes the rest of the bar). Index 0 and 1 are unused.
QStringList StatuspanelMustertexte(int panel);
