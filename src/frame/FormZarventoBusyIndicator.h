// The looping animation of the "Bitte Warten!" frame: 12 pictures of a turning wheel, 50 ms
// each, 36 x 36 pixels. It plays by itself whenever it is visible; no code drives it.
#pragma once

#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    static constexpr int Frames = 12;
    static constexpr int FrameMilliseconds = 50;
    static constexpr int SizePixels = 36;

    int frame() const { return frame_; }
    bool running() const { return timer_.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    int frame_ = 0;
};
