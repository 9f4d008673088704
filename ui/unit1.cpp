/*
 * Builds the main window from a table of control rows: each row becomes a widget, is filed by name
 * in controls_ and is then handed to the typed pointer through which the handlers reach it. The
 * constructor keeps a fixed order: controls, starting values, keyboard order, event handlers and
 * last the scaling. The handlers come after the starting values, so that setting those does not
 * run code meant for later changes. The settings file is not touched here; FormCreate loads it
 * once construction is over and may replace some of these values.
 */
#include "ui/unit1.h"

#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <vector>

#include "calc/audio_source.h"
#include "calc/target_size.h"
#include "ui/form1_layout.h"
#include "ui/form1_texts.h"

// The pictures live in this static library; the program must ask for them.
static void LoadArtwork() {
  // Q_INIT_RESOURCE must not be used inside a namespace, which is why this function stands outside
  // tovrate::ui.
  Q_INIT_RESOURCE(artwork);
}

namespace tovrate::ui {

// The constructor does not assign this, so it stays null until the code that makes the window sets
// it.
TForm1* Form1 = nullptr;

namespace {

// Starts from one of two base fonts and changes only what the id asks for. For example, kReport is
// Arial made bold and navy at its usual height, while kNote is the window font made bold and red.
TFont LayoutFont(FontId id) {
  TFont font = id == FontId::kWindow || id == FontId::kNote || id == FontId::kIndicator
                   ? WindowFont()
                   : ArialFont();
  switch (id) {
    case FontId::kWindow:
    case FontId::kArial:
      break;
    case FontId::kArialBold13:
      font.height = 13;
      font.bold = true;
      break;
    case FontId::kReport:
      font.bold = true;
      font.color = clNavy;
      break;
    case FontId::kNote:
      font.bold = true;
      font.color = clRed;
      break;
    case FontId::kIndicator:
      font.bold = true;
      font.color = clGreen;
      break;
  }
  return font;
}

// Creates one control of class T from its layout row.
template <class T>
T* Make(const ControlLayout& row, QWidget* parent) {
  // The name is passed with its length because a string_view need not end in a null character.
  auto* control = new T(parent, QString::fromUtf8(row.name.data(), row.name.size()));
  const std::string caption(row.caption);
  // The requires tests choose at compile time by what T offers: a caption if it has one, otherwise
  // a text, otherwise neither. A caption is written even when empty, a text only when the row has
  // one.
  if constexpr (requires { control->SetCaption(caption); }) {
    control->SetCaption(caption);
  } else if constexpr (requires { control->SetText(caption); }) {
    if (!caption.empty()) {
      control->SetText(caption);
    }
  }
  if constexpr (requires { control->SetFont(LayoutFont(row.font)); }) {
    control->SetFont(LayoutFont(row.font));
  }
  if constexpr (requires { control->SetHint(caption); }) {
    if (!row.hint.empty()) {
      control->SetHint(std::string(row.hint));
    }
  }
  // The bounds go in after caption and font, so that the row's size has the last word over
  // resizing those writes caused. Labels that size themselves later are put right in
  // ApplySettings.
  control->SetBounds(row.left, row.top, row.width, row.height);
  return control;
}

// Turns the row's kind into a C++ type. A new ControlKind needs a case here, or its rows yield
// null and a null entry in controls_.
QWidget* MakeControl(const ControlLayout& row, QWidget* parent) {
  switch (row.kind) {
    case ControlKind::kImage:
      return Make<TImage>(row, parent);
    case ControlKind::kLabel:
      return Make<TLabel>(row, parent);
    case ControlKind::kBevel:
      return Make<TBevel>(row, parent);
    case ControlKind::kGroupBox:
      return Make<TGroupBox>(row, parent);
    case ControlKind::kSpinEdit:
      return Make<TSpinEdit>(row, parent);
    case ControlKind::kRadioButton:
      return Make<TRadioButton>(row, parent);
    case ControlKind::kTrackBar:
      return Make<TTrackBar>(row, parent);
    case ControlKind::kEdit:
      return Make<TEdit>(row, parent);
    case ControlKind::kButton:
      return Make<TButton>(row, parent);
    case ControlKind::kComboBox:
      return Make<TComboBox>(row, parent);
    case ControlKind::kShape:
      return Make<TShape>(row, parent);
    case ControlKind::kCheckBox:
      return Make<TCheckBox>(row, parent);
    case ControlKind::kRichEdit:
      return Make<TRichEdit>(row, parent);
  }
  return nullptr;
}

}  // namespace

QIcon WindowIcon() {
  LoadArtwork();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 72, 96, 128}) {
    // A size of 16 gives ":/tovrate/icon-16.png"; the list and the file names in the resource have
    // to agree.
    icon.addFile(QStringLiteral(":/tovrate/icon-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

// KeyLed1 is made in the initialiser list, so a test has to replace MakeKeyLedSeam before it
// constructs the form.
TForm1::TForm1() : TForm(QStringLiteral("Form1")), KeyLed1(MakeKeyLedSeam()) {
  SetCaption(std::string(kApplicationTitle));
  SetFont(WindowFont());
  SetClientWidth(kDesignedClientWidth);
  SetClientHeight(kDesignedClientHeight);
  SetLeft(0);
  SetTop(0);
  setWindowIcon(WindowIcon());
  BuildControls();
  ApplySettings();
  ApplyTabOrder();
  BindEvents();
  // The layout rows hold designed pixels, so scaling waits until all bounds are set; bounds
  // written from a row after this would stay unscaled.
  ScaleToTextHeight(kDesignedTextHeight);
  KeyLed1.Loaded();
}

TForm1::~TForm1() {
  KeyLed1.Abandon();
}

void TForm1::BuildControls() {
  for (const ControlLayout& row : Form1Layout()) {
    QWidget* parent = this;
    if (!row.parent.empty()) {
      // A group box's row must come before its children's rows: value() returns null for a name
      // not yet filed, and the child would then be made without a parent.
      parent = controls_.value(QString::fromUtf8(row.parent.data(), row.parent.size()));
    }
    controls_.insert(QString::fromUtf8(row.name.data(), row.name.size()), MakeControl(row, parent));
  }
  Button1 = Control<TButton>("Button1");
  RichEdit1 = Control<TRichEdit>("RichEdit1");
  Button2 = Control<TButton>("Button2");
  GroupBox1 = Control<TGroupBox>("GroupBox1");
  Label2 = Control<TLabel>("Label2");
  SpinEdit1 = Control<TSpinEdit>("SpinEdit1");
  SpinEdit2 = Control<TSpinEdit>("SpinEdit2");
  SpinEdit3 = Control<TSpinEdit>("SpinEdit3");
  Label4 = Control<TLabel>("Label4");
  Label5 = Control<TLabel>("Label5");
  GroupBox2 = Control<TGroupBox>("GroupBox2");
  Edit5 = Control<TEdit>("Edit5");
  TrackBar2 = Control<TTrackBar>("TrackBar2");
  Button4 = Control<TButton>("Button4");
  RadioButton1 = Control<TRadioButton>("RadioButton1");
  RadioButton2 = Control<TRadioButton>("RadioButton2");
  Edit1 = Control<TEdit>("Edit1");
  GroupBox3 = Control<TGroupBox>("GroupBox3");
  Label1 = Control<TLabel>("Label1");
  ComboBox1 = Control<TComboBox>("ComboBox1");
  Label6 = Control<TLabel>("Label6");
  Image1 = Control<TImage>("Image1");
  Bevel1 = Control<TBevel>("Bevel1");
  Label3 = Control<TLabel>("Label3");
  CheckBox1 = Control<TCheckBox>("CheckBox1");
  Button5 = Control<TButton>("Button5");
  GroupBox4 = Control<TGroupBox>("GroupBox4");
  Shape1 = Control<TShape>("Shape1");
  CheckBox2 = Control<TCheckBox>("CheckBox2");
  Label7 = Control<TLabel>("Label7");
  Button3 = Control<TButton>("Button3");
  SpinEdit4 = Control<TSpinEdit>("SpinEdit4");
  Label8 = Control<TLabel>("Label8");
  Label9 = Control<TLabel>("Label9");
  Label10 = Control<TLabel>("Label10");
  Button6 = Control<TButton>("Button6");

  // The dialog and the timers have no layout row and are not in controls_; the form is passed as
  // their parent directly.
  OpenDialog1 = new TOpenDialog(this, QStringLiteral("OpenDialog1"));
  Timer1 = new TTimer(this, QStringLiteral("Timer1"));
  Timer2 = new TTimer(this, QStringLiteral("Timer2"));
}

template <class T>
T* TForm1::Control(const char* name) const {
  // The cast is unchecked, so T must be the class MakeControl makes for that row's kind. A name
  // missing from the table gives null.
  return static_cast<T*>(controls_.value(QString::fromLatin1(name)));
}

void TForm1::ApplySettings() {
  LoadArtwork();
  Image1->SetAutoSize(true);
  Image1->SetPicture(QPixmap(QStringLiteral(":/tovrate/banner.bmp")));

  // The hot spot keeps its designed 12 x 13 px whatever the font makes of
  // its four blanks.
  Label3->SetAutoSize(false);
  Label3->SetTransparent(true);
  Label1->SetTransparent(true);
  Label2->SetTransparent(true);
  Label6->SetTransparent(true);
  Label6->SetAutoSize(false);
  Label6->SetWordWrap(true);
  Label8->SetAutoSize(false);
  Label8->SetWordWrap(true);
  Label8->SetAlignment(TAlignment::taCenter);
  Label10->SetAutoSize(false);
  Label10->SetWordWrap(true);
  // Labels sized themselves to their text when they were made; those
  // without automatic sizing get their designed bounds back.
  for (TLabel* label : {Label3, Label6, Label8, Label10}) {
    // The lookup relies on the object name being the row's name. These are designed bounds, right
    // here because scaling has not happened yet.
    const ControlLayout* row = FindControlLayout(label->objectName().toStdString());
    label->SetBounds(row->left, row->top, row->width, row->height);
  }

  // The duration fields have no limits: their own wrap rule keeps them in
  // range.
  for (TSpinEdit* field : {SpinEdit1, SpinEdit2, SpinEdit3}) {
    field->SetMinValue(0);
    field->SetMaxValue(0);
  }
  // SetBlinkInterval multiplies this value by 1000, so 1 to 60 means 1000 to 60000 ms.
  SpinEdit4->SetMinValue(1);
  SpinEdit4->SetMaxValue(60);
  SpinEdit4->SetEditorEnabled(false);
  SpinEdit4->SetMaxLength(2);

  RadioButton1->SetChecked(true);
  TrackBar2->SetMin(kBitrateScaleMin);
  TrackBar2->SetMax(kBitrateScaleMax);
  // TrackBar2Change is not bound yet, so Edit5 keeps the text from its layout row; that text has
  // to agree with position 6.
  TrackBar2->SetPosition(6);
  TrackBar2->SetLineSize(1);
  TrackBar2->SetPageSize(2);
  Edit5->SetReadOnly(true);
  Edit5->SetTabStop(false);
  Edit1->SetReadOnly(true);

  std::vector<std::string> items;
  for (const TargetSizePreset& preset : kTargetSizePresets) {
    items.emplace_back(preset.text);
  }
  ComboBox1->SetItems(items);
  ComboBox1->SetItemIndex(1);
  // Written after the item is chosen, so the starting text is 700 whatever text that choice put in
  // the box.
  ComboBox1->SetText("700");
  ComboBox1->SetItemHeight(14);

  Shape1->SetBrushColor(clSilver);
  CheckBox2->SetWordWrap(true);
  RichEdit1->SetColor(clCream);

  OpenDialog1->SetFilter(std::string(kAudioFileFilter));
  OpenDialog1->SetFilterIndex(1);
  // Holds only until FormCreate calls SetBlinkInterval, which sets the interval from SpinEdit4.
  Timer1->SetInterval(2000);
  Timer2->SetInterval(100);
}

void TForm1::ApplyTabOrder() {
  // A control's place is its own tab order number, inside its group box's.
  struct Stop {
    int outer, inner;
    QWidget* widget;
  };
  std::vector<Stop> stops;
  for (const ControlLayout& row : Form1Layout()) {
    // Group boxes are no stops themselves; they only lend their number to their children.
    if (row.tab_order < 0 || row.kind == ControlKind::kGroupBox) {
      continue;
    }
    const ControlLayout* parent = row.parent.empty() ? nullptr : FindControlLayout(row.parent);
    QWidget* widget = controls_.value(QString::fromUtf8(row.name.data(), row.name.size()));
    // A control with number 2 in a box with number 3 becomes {3, 2}, between top-level controls
    // {2, -1} and {4, -1}. Only one level of nesting is counted.
    stops.push_back(parent == nullptr ? Stop{row.tab_order, -1, widget}
                                      : Stop{parent->tab_order, row.tab_order, widget});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.outer != b.outer ? a.outer < b.outer : a.inner < b.inner;
  });
  // Qt takes the order as pairs, so the chain is linked from front to back; with fewer than two
  // stops there is nothing to link.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
  }
}

// Needs the pointers BuildControls fills in. The lambdas hold this form's address and so must not
// be called after it is gone.
void TForm1::BindEvents() {
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button6->OnClick = [this] { Button6Click(); };
  Label3->OnClick = [this] { Label3Click(); };

  SpinEdit1->OnChange = [this] { SpinEdit1Change(); };
  SpinEdit2->OnChange = [this] { SpinEdit2Change(); };
  SpinEdit3->OnChange = [this] { SpinEdit3Change(); };
  SpinEdit1->OnClick = [this] { SpinEdit1Click(); };
  SpinEdit2->OnClick = [this] { SpinEdit2Click(); };
  SpinEdit3->OnClick = [this] { SpinEdit3Click(); };
  // The key goes by reference so that the handler can set it to 0 to refuse it.
  SpinEdit1->OnKeyPress = [this](char32_t& key) { SpinEdit1KeyPress(key); };
  SpinEdit2->OnKeyPress = [this](char32_t& key) { SpinEdit2KeyPress(key); };
  SpinEdit3->OnKeyPress = [this](char32_t& key) { SpinEdit3KeyPress(key); };

  ComboBox1->OnChange = [this] { ComboBox1Change(); };
  ComboBox1->OnKeyPress = [this](char32_t& key) { ComboBox1KeyPress(key); };
  Timer2->OnTimer = [this] { Timer2Timer(); };

  TrackBar2->OnChange = [this] { TrackBar2Change(); };
  RadioButton1->OnClick = [this] { RadioButton1Click(); };
  RadioButton2->OnClick = [this] { RadioButton2Click(); };
  Button4->OnClick = [this] { Button4Click(); };

  CheckBox2->OnClick = [this] { CheckBox2Click(); };

  CheckBox1->OnClick = [this] { CheckBox1Click(); };
  Button5->OnClick = [this] { Button5Click(); };
  Timer1->OnTimer = [this] { Timer1Timer(); };
  SpinEdit4->OnChange = [this] { SpinEdit4Change(); };
}

}  // namespace tovrate::ui
