/*
 * Shows a TGridText as an editable Qt table, with the grid's fixed row 0 and column 0 serving as
 * the view's headers. TWorkbookModel maps model index (r, c) to grid cell (c + 1, r + 1) and is
 * told about changes made to the grid outside it. TWorkbookHeader paints the fixed cells and
 * reports left-button releases and hovering. TWorkbookDelegate paints the cells and creates their
 * line editors. TStrGrid wires these together, and its HandleKey screens each key both in the view
 * and, through the delegate's event filter, in an open editor. If a callback is unset, no cell is
 * editable, every cell is enabled, every key is accepted and Enter does nothing.
 */
#include "payroll/workbook/WorkbookView.h"

#include "payroll/settings/ItemTables.h"
#include "platform/Messages.h"
#include "platform/WinColor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace payroll {

namespace {

// The colour of the fixed row and column (red 255, green 247, blue 230).
constexpr uint32_t kFixedCellColor = 15136767;

// Where the grid draws a cell's text: 2 pixels from the left and 4 from the top.
QRect TextRect(const QRect& cell) {
    return cell.adjusted(2, 4, 0, 0);
}

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

// Values end at the right edge of their cell, whatever width their row formats them in; a cell being
// typed in shows its text the same way.
constexpr int kValueRightMargin = 4;
constexpr int kValueFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;

QRect ValueRect(const QRect& cell) {
    // ValueRect differs from TextRect only by the right margin, so a painted value ends 4 pixels
    // left of the cell's right edge.
    return cell.adjusted(2, 4, -kValueRightMargin, 0);
}

} // namespace

// The model holds only a reference to the grid, so the grid must outlive it.
TWorkbookModel::TWorkbookModel(TGridText& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int TWorkbookModel::rowCount(const QModelIndex& parent) const {
    // Grid row 0 is the column header, so a grid of N rows gives N - 1 model rows: 10 grid rows
    // show as model rows 0 to 8. The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
}

int TWorkbookModel::columnCount(const QModelIndex& parent) const {
    // Grid column 0 is the row header, so only kColumnCount - 1 columns are model columns.
    return parent.isValid() ? 0 : TGridText::kColumnCount - 1;
}

QVariant TWorkbookModel::data(const QModelIndex& index, int role) const {
    // The display and edit roles return the same raw grid text; the delegate trims it only when
    // painting.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return grid_.Cell(index.column() + 1, index.row() + 1);
}

QVariant TWorkbookModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        // Horizontal section s is grid cell (s + 1, 0), the heading over model column s. A section
        // past the grid's columns gets an empty string instead of reaching outside the grid.
        return section + 1 < TGridText::kColumnCount ? grid_.Cell(section + 1, 0) : QString();
    }
    // Vertical section s is grid cell (0, s + 1), the label of model row s, checked against the
    // current row count in the same way.
    return section + 1 < grid_.RowCount() ? grid_.Cell(0, section + 1) : QString();
}

Qt::ItemFlags TWorkbookModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Without a CellEditable callback no cell is editable. The callback receives grid coordinates,
    // not model ones.
    if (CellEditable && CellEditable(index.column() + 1, index.row() + 1)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool TWorkbookModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    QString& cell = grid_.Cell(index.column() + 1, index.row() + 1);
    const QString text = value.toString();
    // The text is written through the reference into the grid, and dataChanged goes out only for a
    // real change, so writing the same text back neither repaints nor refreshes an open editor.
    // Success is reported either way.
    if (cell != text) {
        cell = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

void TWorkbookModel::CellChanged(int col, int row) {
    // Takes grid coordinates and sends the matching model signal: row 0 is a horizontal header
    // section, column 0 a vertical one, anything else a cell. Grid (3, 0) becomes horizontal
    // section 2; grid (0, 0), the corner, has no section and emits nothing.
    if (row == 0 && col >= 1) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row >= 1) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (col >= 1 && row >= 1) {
        const QModelIndex i = index(row - 1, col - 1);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    }
}

void TWorkbookModel::TextsChanged() {
    // With no model rows, index(0, 0) would be invalid, so an empty grid emits nothing.
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

void TWorkbookModel::BeginRebuild() {
    // Calls must pair: BeginRebuild before the grid's rows change and EndRebuild after, so the
    // view drops its indexes and editors and re-reads the row count.
    beginResetModel();
}

void TWorkbookModel::EndRebuild() {
    endResetModel();
}

TWorkbookHeader::TWorkbookHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    // Clicks neither select nor sort, and sections keep the sizes the grid sets. Mouse tracking on
    // both the header and its viewport delivers moves without a button held, which MouseOver
    // needs.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void TWorkbookHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // Saved and restored because the same painter is used for every section.
    painter->save();
    painter->fillRect(rect, WinColor(kFixedCellColor));
    painter->setPen(palette().color(QPalette::Mid));
    // Only the right and bottom edges are drawn, so neighbouring sections share a single line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(Qt::black);
    painter->setFont(font());
    painter->drawText(TextRect(rect), kTextFlags,
                      model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                              : QString());
    painter->restore();
}

void TWorkbookHeader::mousePressEvent(QMouseEvent* event) {
    // Accepted without calling the base class, so a press neither selects, moves nor resizes
    // anything.
    event->accept();
}

void TWorkbookHeader::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        // logicalIndexAt gives -1 off the sections, and a release there emits nothing.
        const int section = logicalIndexAt(event->position().toPoint());
        if (section >= 0) {
            emit SectionReleased(section);
        }
    }
}

void TWorkbookHeader::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // Emitted on every move, including repeats of the same section and -1 past the last section.
    emit MouseOver(logicalIndexAt(event->position().toPoint()));
}

void TWorkbookHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    // Swallowed like a press, so the base class does nothing on a double click.
    event->accept();
}

void TWorkbookHeader::leaveEvent(QEvent* event) {
    QHeaderView::leaveEvent(event);
    // Once the mouse leaves the header, no section is under it.
    emit MouseOver(-1);
}

TWorkbookDelegate::TWorkbookDelegate(TStrGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void TWorkbookDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // Without a CellEnabled callback every cell counts as enabled.
    const bool enabled = grid_->CellEnabled ? grid_->CellEnabled(col, row) : true;
    const bool selected = option.state & QStyle::State_Selected;
    QColor background;
    QColor text;
    // Selection colours apply even to a disabled cell, but a disabled cell's text is still never
    // drawn.
    if (selected) {
        background = option.palette.color(QPalette::Highlight);
        text = option.palette.color(QPalette::HighlightedText);
    } else if (enabled) {
        background = option.palette.color(QPalette::Base);
        text = option.palette.color(QPalette::Text);
    } else {
        background = WinColor(kDisabledItemColor);
        text = WinColor(kDisabledTextColor);
    }
    painter->save();
    painter->fillRect(option.rect, background);
    if (enabled) {
        painter->setPen(text);
        painter->setFont(option.font);
        // The text is trimmed first, so blanks around a value do not shift its right alignment.
        painter->drawText(ValueRect(option.rect), kValueFlags,
                          index.data(Qt::DisplayRole).toString().trimmed());
    }
    painter->restore();
}

QWidget* TWorkbookDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    // With right alignment and a right text margin of kValueRightMargin - 2, that is 2 pixels,
    // typed text ends at the right like a painted value.
    editor->setTextMargins(0, 0, kValueRightMargin - 2, 0);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits are typed straight into the grid: its editors never take the input method.
    editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Remembered so that CommitPendingEdit can reach it. Because editor_ is a QPointer, it also
    // becomes null if the editor is deleted without destroyEditor.
    editor_ = editor;
    return editor;
}

void TWorkbookDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the remembered editor is forgotten; destroying any other editor leaves editor_ alone.
    if (editor_ == editor) {
        editor_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TWorkbookDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // What is being typed is not the grid's yet: a change of the grid never overwrites it.
    if (edit && !edit->isModified() && edit->text() != text) {
        edit->setText(text);
        // The whole text is selected so that the next key replaces it.
        edit->selectAll();
    }
}

bool TWorkbookDelegate::eventFilter(QObject* object, QEvent* event) {
    // The base delegate installs this filter on its editors, so every key pressed in an editor
    // goes through TStrGrid::HandleKey first. A key it deals with never reaches the line edit.
    if (event->type() == QEvent::KeyPress && grid_->HandleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(object); edit && EditorMouse(*edit, event)) {
        return true;
    }
    // Anything left goes to the base class, which handles Tab, Escape and committing when the
    // editor loses focus.
    return QStyledItemDelegate::eventFilter(object, event);
}

// A click on the open editor is a click on the current cell: its whole text is selected, so that what
// is typed next replaces it, as after a click on any other cell. A double click puts the caret where it
// was made, for changing a value in place.
bool TWorkbookDelegate::EditorMouse(QLineEdit& edit, QEvent* event) const {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press or release carries its button in button(), a move only in buttons(). Events
        // without the left button pass on to the line edit.
        if (!((mouse->button() | mouse->buttons()) & Qt::LeftButton)) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            edit.selectAll();
        }
        // Eaten, so the line edit neither moves its caret nor drag-selects.
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        // cursorPositionAt turns the click point into a character position.
        edit.setCursorPosition(edit.cursorPositionAt(mouse->position().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

TStrGrid::TStrGrid(TGridText& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    // The model, headers and delegate are all children of the view, which deletes them along with
    // itself.
    model_ = new TWorkbookModel(grid_, this);
    columnHeader_ = new TWorkbookHeader(Qt::Horizontal, this);
    rowHeader_ = new TWorkbookHeader(Qt::Vertical, this);
    setHorizontalHeader(columnHeader_);
    setVerticalHeader(rowHeader_);
    setModel(model_);
    delegate_ = new TWorkbookDelegate(this);
    setItemDelegate(delegate_);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the current cell opens no editor: the view would open it only after the time of a
    // double click and drop the keys typed meanwhile. The first key typed opens it instead.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setWordWrap(false);
    setShowGrid(true);
    // With the corner button off, a click on the corner does not select every cell.
    setCornerButtonEnabled(false);
    // The corner is the fixed cell (0, 0).
    setStyleSheet(QStringLiteral("QTableCornerButton::section { background-color: %1; border: none; }")
                      .arg(WinColor(kFixedCellColor).name()));
    // Set off for the view itself; currentChanged repeats this because the view turns the input
    // method back on.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Scrolling moves by whole rows and columns rather than by pixels.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // Rows and the column header are 24 pixels high; the label column and the employee columns
    // start at 100 pixels.
    rowHeader_->setDefaultSectionSize(24);
    columnHeader_->setFixedHeight(24);
    SetColumnWidths(100, 100);
}

void TStrGrid::SetColumnWidths(int labelWidth, int columnWidth) {
    // The label column is the vertical header, so its width is the header's fixed width.
    rowHeader_->setFixedWidth(labelWidth);
    columnHeader_->setDefaultSectionSize(columnWidth);
    // The default size only applies to sections created later, so existing sections are resized
    // one by one.
    for (int c = 0; c < columnHeader_->count(); ++c) {
        columnHeader_->resizeSection(c, columnWidth);
    }
}

int TStrGrid::Col() const {
    const QModelIndex i = currentIndex();
    // Model column c is grid column c + 1, so 0 can only mean there is no current cell.
    return i.isValid() ? i.column() + 1 : 0;
}

int TStrGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void TStrGrid::SelectCell(int col, int row) {
    // Grid (col, row) is model (row - 1, col - 1). For a cell outside, such as col 0 or a row past
    // the last, the index is invalid and nothing happens.
    const QModelIndex i = model_->index(row - 1, col - 1);
    if (i.isValid()) {
        // ClearAndSelect leaves this cell as the only selected one.
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    }
}

void TStrGrid::CommitPendingEdit() {
    if (QWidget* editor = delegate_->Editor()) {
        // commitData makes the delegate write the editor's text into TWorkbookModel::setData.
        commitData(editor);
        // The typing is the grid's now: the editor shows the cell as the grid formats it.
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // Clearing the flag lets setEditorData, which leaves a modified editor untouched, put
            // the grid's text into the editor on the next change.
            edit->setModified(false);
        }
    }
}

void TStrGrid::ShowEditor() {
    const QModelIndex i = currentIndex();
    // Nothing happens while an editor is already open or when the cell cannot be edited.
    if (i.isValid() && state() != QAbstractItemView::EditingState &&
        (model_->flags(i) & Qt::ItemIsEditable)) {
        edit(i);
    }
}

bool TStrGrid::Editing() const {
    return state() == QAbstractItemView::EditingState;
}

void TStrGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The view turns the input method on for editable cells; digits are typed straight in.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (current.isValid()) {
        // Reported in grid coordinates; a move to no current cell emits nothing.
        emit CellSelected(current.column() + 1, current.row() + 1);
    }
}

QVariant TStrGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) {
        // Answering ImEnabled with false keeps the platform input method from attaching to the
        // view.
        return false;
    }
    return QTableView::inputMethodQuery(query);
}

bool TStrGrid::HandleKey(QKeyEvent* event) {
    // Return and keypad Enter, alone or with Shift, are consumed here whether or not an editor is
    // open, and call EnterPressed if it is set. With Ctrl, Alt or Meta held they pass on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            return false;
        }
        if (EnterPressed) {
            EnterPressed();
        }
        return true;
    }
    const QString text = event->text();
    // Only a single printable character typed without Ctrl, Alt or Meta is screened; control
    // characters below 0x20 and DEL pass on.
    if (text.size() != 1 || text[0].isNull() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false; // Backspace, Tab, Esc, movement and shortcuts
    }
    // With no current cell, Col() and Row() are both 0. A refused character beeps and is consumed;
    // an accepted one returns false so the editor or view types it.
    if (KeyAccepted && !KeyAccepted(Col(), Row(), text[0])) {
        MessageBeep();
        return true;
    }
    return false;
}

void TStrGrid::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    // Uses the same printable-character test as HandleKey, apart from the null check.
    const bool typing = text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // An invalid current index has no flags, so typing with no current cell is swallowed too.
    if (typing && !(model_->flags(currentIndex()) & Qt::ItemIsEditable)) {
        // A cell that cannot be edited takes no typing (and the view must not search for the text).
        event->accept();
        return;
    }
    // Everything else reaches the view, including typing into an editable cell, which opens the
    // editor through AnyKeyPressed.
    QTableView::keyPressEvent(event);
}

} // namespace payroll
