/*
 * Keeps the design of one window as a constant table with two readers over it: one hands out the
 * whole table in order, the other finds a single row by name. Row order carries meaning, since a
 * group box stands before the rows that name it as parent, so a builder walking from front to back
 * meets the parent first. The table and its texts live as long as the program, so the views and
 * pointers given out stay valid and need no owner.
 */
#include "ui/form1_layout.h"

#include <array>

namespace tovrate::ui {

namespace {

using enum ControlKind;
using enum FontId;

// The compiler joins these pieces with nothing between them, so each one ends in its own blank;
// without it two words would run together. The blank after the last piece belongs to the caption
// too.
constexpr std::string_view kLabel10Caption =
    "Раз уж ты такой продвинутый, что создал ярлык для файла со свойством \"во весь экран\" то уж "
    "я сделал кнопочку \"Восстановить\" специально для таких продвинутых как ты ;) . Давай, жми и "
    "восстанавливай размер окна так, как это задумал я!!! Ишь ты, блин! Откуда только такие "
    "одаренные берутся?!?! ";

// Left and top count from the parent's corner: SpinEdit1 at 120, 16 in GroupBox1 at 8, 72 stands
// at 128, 88 in the window. Button5, CheckBox1 and SpinEdit4 lie over GroupBox4 but have the
// window as parent, so they use window coordinates and must stay after its row to lie on top.
// Label10 and Button6 start at 304 and 352, right of the designed width of 295, so only a wider
// window shows them. The array takes its length from the rows.
constexpr std::array kLayout = {
    // name, kind, parent, left, top, width, height, tab order, caption, hint, font
    ControlLayout{"Image1", kImage, "", 0, 0, 295, 64, -1, "", "", kWindow},
    ControlLayout{"Label3", kLabel, "", 240, 40, 12, 13, -1, "    ", "", kWindow},
    ControlLayout{"Bevel1", kBevel, "", 0, 64, 297, 9, -1, "", "", kWindow},

    ControlLayout{"GroupBox1", kGroupBox, "", 8, 72, 281, 49, 1, "Видео", "", kWindow},
    ControlLayout{"Label2", kLabel, "GroupBox1", 8, 18, 94, 14, -1, "Длина (ЧЧ:ММ:СС):", "",
                  kArial},
    ControlLayout{"SpinEdit1", kSpinEdit, "GroupBox1", 120, 16, 41, 23, 0, "1", "", kArial},
    ControlLayout{"Label4", kLabel, "GroupBox1", 164, 16, 4, 16, -1, ":", "", kArialBold13},
    ControlLayout{"SpinEdit2", kSpinEdit, "GroupBox1", 172, 16, 41, 23, 1, "30", "", kArial},
    ControlLayout{"Label5", kLabel, "GroupBox1", 216, 16, 4, 16, -1, ":", "", kArialBold13},
    ControlLayout{"SpinEdit3", kSpinEdit, "GroupBox1", 224, 16, 41, 23, 2, "0", "", kArial},

    ControlLayout{"GroupBox2", kGroupBox, "", 8, 128, 281, 81, 2, "Аудио", "", kWindow},
    ControlLayout{"RadioButton1", kRadioButton, "GroupBox2", 8, 16, 137, 17, 0,
                  "Битрейт аудио (кбит/с):",
                  "Битрейт аудио-данных (звуковой дорожки). Чем больше значение, тем больше "
                  "размер.",
                  kArial},
    ControlLayout{"TrackBar2", kTrackBar, "GroupBox2", 152, 12, 73, 29, 1, "",
                  "Перемещайте ползунок для получения оптимального стандартного значения битрейта "
                  "аудио.",
                  kWindow},
    ControlLayout{"Edit5", kEdit, "GroupBox2", 232, 16, 33, 22, 2, "128",
                  "Текущее значение битрейта аудио.", kArial},
    ControlLayout{"RadioButton2", kRadioButton, "GroupBox2", 8, 48, 129, 17, 3,
                  "Размер аудио (Мб):",
                  "Если у Вас звуковая дорожка сохранена в файл, то выберите этот файл. Программа "
                  "просчитает битрейт используя данные о размере файла.",
                  kArial},
    ControlLayout{"Button4", kButton, "GroupBox2", 160, 48, 33, 22, 4, "...",
                  "Выберите аудио-файл.", kArial},
    ControlLayout{"Edit1", kEdit, "GroupBox2", 200, 48, 65, 22, 5, "",
                  "Размер выбранного аудио-файла (Мб).", kArial},

    ControlLayout{"GroupBox3", kGroupBox, "", 8, 216, 161, 65, 3, "Желаемый размер", "", kWindow},
    ControlLayout{"Label1", kLabel, "GroupBox3", 8, 18, 67, 14, -1, "Размер в Мб:", "", kArial},
    ControlLayout{"ComboBox1", kComboBox, "GroupBox3", 80, 16, 57, 22, 0, "700",
                  "Желаемый размер получаемого фильма (в мегабайтах).", kArial},
    ControlLayout{"Label9", kLabel, "GroupBox3", 8, 40, 48, 14, -1, "В дисках:", "", kArial},
    ControlLayout{"Label6", kLabel, "GroupBox3", 74, 42, 79, 17, -1, "1xCD 700 Мб", "", kArial},

    ControlLayout{"GroupBox4", kGroupBox, "", 176, 216, 113, 89, 4, "Индикатор", "", kWindow},
    ControlLayout{"Shape1", kShape, "GroupBox4", 60, 20, 21, 8, -1, "", "Индикатор Scroll Lock",
                  kWindow},
    ControlLayout{"Label7", kLabel, "GroupBox4", 86, 33, 21, 14, -1, "Вкл.", "", kArial},
    ControlLayout{"Label8", kLabel, "GroupBox4", 8, 40, 49, 41, -1, "Частота мигания (сек):", "",
                  kArial},
    ControlLayout{"Button5", kButton, "", 192, 232, 33, 17, 5, "?", "", kWindow},
    ControlLayout{"CheckBox1", kCheckBox, "", 266, 232, 15, 17, 6, "", "Вкл/Выкл Scroll Lock",
                  kIndicator},
    ControlLayout{"SpinEdit4", kSpinEdit, "", 246, 272, 36, 22, 8, "1", "", kWindow},
    ControlLayout{"CheckBox2", kCheckBox, "", 16, 288, 121, 17, 9, "Помнить настройки", "", kArial},

    ControlLayout{"RichEdit1", kRichEdit, "", 8, 312, 217, 89, 0, "", "", kReport},
    ControlLayout{"Button1", kButton, "", 232, 312, 57, 25, 10, "Старт", "", kArialBold13},
    ControlLayout{"Button2", kButton, "", 232, 344, 57, 25, 11, "Справка", "", kWindow},
    ControlLayout{"Button3", kButton, "", 232, 376, 57, 25, 12, "Выход", "", kWindow},

    ControlLayout{"Label10", kLabel, "", 304, 48, 233, 153, -1, kLabel10Caption, "", kNote},
    ControlLayout{"Button6", kButton, "", 352, 8, 105, 25, 7, "Восстановить", "", kWindow},
};

}  // namespace

std::span<const ControlLayout> Form1Layout() {
  return kLayout;
}

// Scans from the front and compares whole names, case included, so "button1" does not find
// "Button1". An empty name matches no row and gives nullptr, which is also the answer for a
// window-level row's empty parent.
const ControlLayout* FindControlLayout(std::string_view name) {
  for (const ControlLayout& control : kLayout) {
    if (control.name == name) {
      // The loop variable is a reference, so this address points into the table and outlives the
      // call.
      return &control;
    }
  }
  return nullptr;
}

}  // namespace tovrate::ui
