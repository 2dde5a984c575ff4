// A panel of the main window's status bar: a label that shows its text whole. A text wider than
// the panel is shown in a smaller font, or on two lines of the bar's height (the counts with the
// free bib numbers are that long); only a text that does not fit even so is cut, and then the
// panel carries it whole as its tool tip.
#pragma once

#include <QLabel>
#include <QStringList>

class Statuspanel : public QLabel {
public:
    explicit Statuspanel(QWidget* parent = nullptr);

    // Sets the text, fits it into the panel and renews the tool tip.
    void setStatustext(const QString& text);
    // Whether the whole text shows in the panel as it is now, and on how many lines.
    bool textPasst() const { return passt_; }
    int zeilen() const { return zeilen_.size() == 2 ? 2 : 1; }
    // The width a panel needs to show every one of these texts whole in the bar's font.
    int breiteFür(const QStringList& texte) const;
    // Whether the panel asks the bar for the width of its text (panels 2 to 4) or takes what
    // the other panels leave (panel 5). An empty panel asks for almost nothing.
    void setNachInhaltBreit(bool nachInhalt);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The smallest font the panel shrinks a text to, in pixels.
    static constexpr int KleinsteSchrift = 9;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void einpassen();
    QFont grundschrift() const;  // the bar's font
    bool nachInhalt_ = false;
    bool passt_ = true;
    QStringList zeilen_;  // the two lines of a text shown on two lines, else empty
    bool einpassend_ = false;
};
