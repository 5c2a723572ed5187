#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace payroll {

// The texts of the workbook grid without the widget: row 0 holds the employees' names, column 0 the item
// labels, and column c >= 1 of row r the value of row r's item for the c-th employee in service, as the
// grid shows it. The grid widget, its build and the collection into the records all work on this.
class TGridText {
public:
    static constexpr int kColumnCount = 81; // the label column and 80 employee columns

    explicit TGridText(int rowCount = 1) { SetRowCount(rowCount); }

    int RowCount() const { return static_cast<int>(rows_.size()); }

    // Rows kept keep their texts; new rows are empty. There is always the header row.
    void SetRowCount(int rowCount) {
        if (rowCount < 1) {
            throw std::out_of_range("grid without its header row");
        }
        rows_.resize(static_cast<std::size_t>(rowCount), std::vector<QString>(kColumnCount));
    }

    QString& Cell(int col, int row) { return rows_.at(RowIndex(row)).at(ColIndex(col)); }
    const QString& Cell(int col, int row) const { return rows_.at(RowIndex(row)).at(ColIndex(col)); }

    const QString& Label(int row) const { return Cell(0, row); }

private:
    static std::size_t ColIndex(int col) {
        if (col < 0 || col >= kColumnCount) {
            throw std::out_of_range("grid column out of range");
        }
        return static_cast<std::size_t>(col);
    }
    std::size_t RowIndex(int row) const {
        if (row < 0 || row >= RowCount()) {
            throw std::out_of_range("grid row out of range");
        }
        return static_cast<std::size_t>(row);
    }

    std::vector<std::vector<QString>> rows_;
};

} // namespace payroll
