#pragma once
// The results a dialog closes with (QDialog::done); 0 is a dialog closed by its window or Esc.
enum ModalResult : int {
    ModalNone = 0,
    ModalOk = 1,
    ModalCancel = 2,
    ModalAbort = 3,
    ModalYes = 6,
    ModalNo = 7,
};
