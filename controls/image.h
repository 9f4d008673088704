// TImage: shows a picture at its top-left corner, neither stretched nor
// centred. With AutoSize its size is the picture's.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tovrate::controls {

class TImage : public QWidget {
  Q_OBJECT

 public:
  // An empty image named `name` inside `parent`, AutoSize off.
  TImage(QWidget* parent, const QString& name);

  // Places the image relative to its parent's top-left corner; with AutoSize
  // and a picture, the size stays the picture's.
  void SetBounds(int left, int top, int width, int height);

  // The picture; with AutoSize the image takes its size.
  const QPixmap& Picture() const;
  void SetPicture(const QPixmap& picture);

  // Whether the image's size follows the picture; turning it on resizes the
  // image to the picture at once.
  bool AutoSize() const;
  void SetAutoSize(bool auto_size);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Resizes to the picture when AutoSize is on and there is one.
  void FitToPicture();

  QPixmap picture_;
  bool auto_size_ = false;
};

}  // namespace tovrate::controls
