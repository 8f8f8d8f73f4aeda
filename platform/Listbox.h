#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Control.h"

class QListView;

namespace fw {

class ListboxModel;

// How many rows the user can select: one at a time is the only kind.
enum class SelectionType { Single = 0 };
// The order Sort puts the sorted column in.
enum class SortDirection { Descending = -1, None = 0, Ascending = 1 };

struct ListboxDesign {
  // Rows separated by carriage returns.
  std::string InitialValue{};
  bool EnableDragReorder = false;
};

// A one-column list of text rows. The rows live in one std::vector of
// UTF-8 strings behind a model, so a list of a million names stays fast:
// no object per row, and appends are announced to the view in batches.
class Listbox : public Control {
 public:
  using Design = ListboxDesign;
  Listbox(Window& owner, std::string name);
  ~Listbox() override;
  void Apply(const ListboxDesign& design);

  void AddRow(std::string text);
  // Text of column 0 (the only column) of a row; OutOfBoundsException for a
  // row or column that does not exist.
  const std::string& Cell(int row, int column) const;
  void RemoveRow(int row);
  void DeleteAllRows();
  int ListCount() const;
  const std::vector<std::string>& Rows() const;
  // Replaces every row at once.
  void SetRows(std::vector<std::string> rows);
  // Empties the list and hands its rows over without copying them.
  std::vector<std::string> TakeRows();

  bool Selected(int row) const;
  void Selected(int row, bool selected);
  // The selected row, or -1.
  int ListIndex() const;
  void ListIndex(int row);
  void SelectionType(fw::SelectionType type);

  // Rows given as one text, separated by carriage returns.
  void InitialValue(const std::string& text);

  void SortedColumn(int column) { sortedColumn_ = column; }
  void ColumnSortDirection(int column, SortDirection direction);
  // Sorts by the sorted column in its direction: names compare case-blind
  // (ASCII letters), then byte by byte, so the order is stable and fast.
  void Sort();
  void EnableDragReorder(bool enable);

  // Raised when the user clicks a row: list, row, column, x, y. Returns
  // True when it handled the click.
  std::function<bool(Listbox&, int, int, int, int)> CellClick;

  QWidget* widget() const override;

 private:
  std::unique_ptr<ListboxModel> model_;
  QListView* view_;
  int sortedColumn_ = -1;
  SortDirection sortDirection_ = SortDirection::Ascending;
};

// The order Sort uses: case-blind for ASCII letters, then by bytes.
bool NameLess(const std::string& a, const std::string& b);

}  // namespace fw
