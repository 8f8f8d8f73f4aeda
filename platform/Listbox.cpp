#include "Listbox.h"

#include <QAbstractListModel>
#include <QDataStream>
#include <QIODevice>
#include <QListView>
#include <QMimeData>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "QtText.h"
#include "RaiseEvent.h"
#include "Runtime.h"

namespace fw {
namespace {
const char* const kRowsMime = "application/x-vantory-rows";

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// The tooltip of a row: the row in lines of at most 80 characters, at most
// four of them, so a long row never spans the screen. Escaped markup: a
// tooltip that looked like rich text would be shown as such.
QString ToolTip(const std::string& row) {
  if (row.empty()) return {};
  constexpr qsizetype kLineLength = 80;
  constexpr int kLines = 4;
  const std::size_t bytes = std::min<std::size_t>(row.size(), kLineLength * kLines * 4);
  const QString text = ToQt(std::string_view(row).substr(0, bytes));
  QStringList lines;
  qsizetype at = 0;
  while (at < text.size() && lines.size() < kLines) {
    qsizetype length = std::min(kLineLength, text.size() - at);
    // A character outside the BMP is never cut in two.
    if (at + length < text.size() && text.at(at + length).isLowSurrogate()) --length;
    lines << text.mid(at, length).toHtmlEscaped();
    at += length;
  }
  if (at < text.size() || bytes < row.size()) lines.back() += QChar(0x2026);
  return "<p style=\"white-space:pre\">" + lines.join("<br>") + "</p>";
}

}  // namespace

bool NameLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// The rows of a list. Appends are announced to the view in one batch when
// control returns to the event loop (or before any other change), so adding
// a million rows costs a million vector appends, not a million view updates.
class ListboxModel : public QAbstractListModel {
 public:
  std::vector<std::string> rows;

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(published_);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= published_) return {};
    const std::string& s = rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
      // Only the start of a very long row is shown: laying out megabytes of
      // text would freeze the window. The row itself stays whole.
      constexpr std::size_t kShown = 1000;
      if (s.size() <= kShown) return ToQt(s);
      return ToQt(Utf8Head(s, kShown)) + QChar(0x2026);
    }
    if (role == Qt::ToolTipRole) return ToolTip(s);
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (!dragReorder) return f;
    return index.isValid() ? (f | Qt::ItemIsDragEnabled) : (f | Qt::ItemIsDropEnabled);
  }

  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override { return {kRowsMime}; }

  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes) {
      const std::string& s = rows[static_cast<std::size_t>(index.row())];
      out << QByteArray(s.data(), static_cast<qsizetype>(s.size()));
    }
    auto* mime = new QMimeData;
    mime->setData(kRowsMime, bytes);
    return mime;
  }

  // A drag inserts copies at the drop row; the view then removes the
  // originals through removeRows.
  bool dropMimeData(const QMimeData* mime, Qt::DropAction action, int row, int,
                    const QModelIndex& parent) override {
    if (action != Qt::MoveAction || !mime->hasFormat(kRowsMime)) return false;
    FlushAppends();
    if (row < 0) row = parent.isValid() ? parent.row() : static_cast<int>(rows.size());
    QDataStream in(mime->data(kRowsMime));
    std::vector<std::string> moved;
    while (!in.atEnd()) {
      QByteArray b;
      in >> b;
      moved.emplace_back(b.constData(), static_cast<std::size_t>(b.size()));
    }
    if (moved.empty()) return false;
    beginInsertRows({}, row, row + static_cast<int>(moved.size()) - 1);
    rows.insert(rows.begin() + row, moved.begin(), moved.end());
    published_ = rows.size();
    endInsertRows();
    return true;
  }

  // The view moves a dragged row with moveRow when the model can: the row
  // keeps its selection and stays the current one, as the user expects.
  bool moveRows(const QModelIndex& sourceParent, int source, int count, const QModelIndex& destinationParent,
                int destination) override {
    FlushAppends();
    const int size = static_cast<int>(rows.size());
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || source < 0 ||
        source + count > size || destination < 0 || destination > size)
      return false;
    if (!beginMoveRows({}, source, source + count - 1, {}, destination)) return false;
    const auto first = rows.begin() + source, last = first + count;
    if (destination < source) std::rotate(rows.begin() + destination, first, last);
    else std::rotate(first, last, rows.begin() + destination);
    endMoveRows();
    return true;
  }

  bool removeRows(int row, int count, const QModelIndex& parent) override {
    FlushAppends();
    if (parent.isValid() || row < 0 || count <= 0 || static_cast<std::size_t>(row + count) > rows.size())
      return false;
    beginRemoveRows({}, row, row + count - 1);
    rows.erase(rows.begin() + row, rows.begin() + row + count);
    published_ = rows.size();
    endRemoveRows();
    return true;
  }

  void Append(std::string text) {
    rows.push_back(std::move(text));
    if (!flushQueued_) {
      flushQueued_ = true;
      QTimer::singleShot(0, this, [this] { FlushAppends(); });
    }
  }

  void FlushAppends() {
    flushQueued_ = false;
    if (published_ >= rows.size()) return;
    beginInsertRows({}, static_cast<int>(published_), static_cast<int>(rows.size()) - 1);
    published_ = rows.size();
    endInsertRows();
  }

  void Reset(std::vector<std::string> newRows) {
    beginResetModel();
    rows = std::move(newRows);
    published_ = rows.size();
    endResetModel();
  }

  template <typename F>
  void Rearrange(F&& change) {
    FlushAppends();
    beginResetModel();
    change(rows);
    published_ = rows.size();
    endResetModel();
  }

  bool dragReorder = false;

 private:
  std::size_t published_ = 0;
  bool flushQueued_ = false;
};

namespace {

// Qt's view makes a neighbour the current row when the current row is
// removed, and with one-row selection that selects the neighbour: the next
// Delete Name would offer a name the user never picked. A removal here only
// drops the removed row from the selection.
class ListView : public QListView {
 protected:
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override {
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() >= start && current.row() <= end)
      selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    QListView::rowsAboutToBeRemoved(parent, start, end);
  }
};

}  // namespace

Listbox::Listbox(Window& owner, std::string name)
    : Control(owner, std::move(name)), model_(std::make_unique<ListboxModel>()), view_(new ListView) {
  view_->setModel(model_.get());
  view_->setUniformItemSizes(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setTextElideMode(Qt::ElideRight);
  Attach(view_);
  QObject::connect(view_, &QListView::clicked, view_, [this](const QModelIndex& index) {
    if (!CellClick) return;
    const QPoint at = view_->mapFromGlobal(QCursor::pos());
    RaiseEvent(*this, [&] { CellClick(*this, index.row(), 0, at.x(), at.y()); });
  });
}

// The view is a child of the window's widgets and goes with them; the
// model outlives it, as the view's destructor still talks to it.
Listbox::~Listbox() = default;

void Listbox::AddRow(std::string text) { model_->Append(std::move(text)); }

const std::string& Listbox::Cell(int row, int column) const {
  if (row < 0 || static_cast<std::size_t>(row) >= model_->rows.size() || column != 0)
    throw OutOfBoundsException("Listbox " + Name() + " has no cell " + std::to_string(row) + ", " +
                               std::to_string(column));
  return model_->rows[static_cast<std::size_t>(row)];
}

void Listbox::RemoveRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= model_->rows.size())
    throw OutOfBoundsException("Listbox " + Name() + " has no row " + std::to_string(row));
  model_->removeRows(row, 1, {});
}

void Listbox::DeleteAllRows() { model_->Reset({}); }

int Listbox::ListCount() const { return static_cast<int>(model_->rows.size()); }

const std::vector<std::string>& Listbox::Rows() const { return model_->rows; }

void Listbox::SetRows(std::vector<std::string> rows) { model_->Reset(std::move(rows)); }

std::vector<std::string> Listbox::TakeRows() {
  std::vector<std::string> rows;
  model_->Rearrange([&rows](std::vector<std::string>& own) { rows.swap(own); });
  return rows;
}

bool Listbox::Selected(int row) const {
  model_->FlushAppends();
  return view_->selectionModel()->isRowSelected(row, {});
}

void Listbox::Selected(int row, bool selected) {
  model_->FlushAppends();
  const QModelIndex index = model_->index(row, 0);
  if (!index.isValid()) throw OutOfBoundsException("Listbox " + Name() + " has no row " + std::to_string(row));
  view_->selectionModel()->select(index, selected ? QItemSelectionModel::ClearAndSelect
                                                  : QItemSelectionModel::Deselect);
}

int Listbox::ListIndex() const {
  model_->FlushAppends();
  const QModelIndexList selected = view_->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void Listbox::ListIndex(int row) {
  if (row < 0) {
    view_->selectionModel()->clearSelection();
    return;
  }
  Selected(row, true);
  view_->setCurrentIndex(model_->index(row, 0));
}

void Listbox::Apply(const ListboxDesign& d) {
  InitialValue(d.InitialValue);
  EnableDragReorder(d.EnableDragReorder);
}

void Listbox::InitialValue(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    std::size_t cr = text.find('\r', start);
    rows.push_back(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  model_->Reset(std::move(rows));
}

void Listbox::SelectionType(fw::SelectionType type) {
  switch (type) {
    case fw::SelectionType::Single:
      view_->setSelectionMode(QAbstractItemView::SingleSelection);
      break;
  }
}

void Listbox::ColumnSortDirection(int column, SortDirection direction) {
  if (column == sortedColumn_ || sortedColumn_ < 0) sortDirection_ = direction;
}

void Listbox::Sort() {
  if (sortedColumn_ != 0 || sortDirection_ == SortDirection::None) return;
  const bool ascending = sortDirection_ == SortDirection::Ascending;
  auto less = [ascending](const std::string& a, const std::string& b) {
    return ascending ? NameLess(a, b) : NameLess(b, a);
  };
  model_->Rearrange([&](std::vector<std::string>& rows) {
    // Adding one name to a sorted table is the common case: insert it in
    // place instead of sorting a million rows again.
    auto sortedEnd = std::is_sorted_until(rows.begin(), rows.end(), less);
    if (sortedEnd == rows.end()) return;
    if (sortedEnd + 1 == rows.end()) {
      auto at = std::upper_bound(rows.begin(), sortedEnd, *sortedEnd, less);
      std::rotate(at, sortedEnd, rows.end());
      return;
    }
    std::stable_sort(rows.begin(), rows.end(), less);
  });
}

void Listbox::EnableDragReorder(bool enable) {
  model_->dragReorder = enable;
  view_->setDragEnabled(enable);
  view_->setAcceptDrops(enable);
  view_->setDropIndicatorShown(enable);
  view_->setDragDropMode(enable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
  view_->setDefaultDropAction(Qt::MoveAction);
}

QWidget* Listbox::widget() const { return view_; }

}  // namespace fw
