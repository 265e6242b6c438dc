#pragma once

struct BoardSetup;

// The dead line's warning: blinks while fruits crowd the top of the container.
class WarningLine {
public:
    explicit WarningLine(const BoardSetup& setup) : setup_(setup) {}

    void ShowWarningLine(bool isShow);

private:
    const BoardSetup& setup_;
};
