// TMainForm's construction and the dialog's Help, web link and Close actions.
#include "Unit1.h"

#include <utility>

namespace modset {

TMainForm::TMainForm(const TMainFormServices& services, std::vector<std::string> params)
    : services_(services), params_(std::move(params)) {}

// Everything in paramStr(0) up to and including its last separator, e.g. "/usr/bin/modset" gives
// "/usr/bin/"; empty when there is no separator.
std::string TMainForm::ownFolder() const {
  const std::string self = paramStr(0);
#ifdef _WIN32
  // On Windows the folder ends at the last backslash, slash or colon.
  const size_t slash = self.find_last_of("\\/:");
#else
  const size_t slash = self.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

std::vector<std::string> TMainForm::helpFileCandidates() const {
  const std::string folder = ownFolder();
  // The folder above: "/usr/bin/" gives "/usr/".
  const size_t end = folder.size() > 1 ? folder.rfind('/', folder.size() - 2) : std::string::npos;
  // With no earlier slash, as for "bin/" or an empty folder, the parent is the folder itself, so
  // both candidates sit in one folder.
  const std::string parent = end == std::string::npos ? folder : folder.substr(0, end + 1);
  return {folder + kHelpFileName, parent + kInstalledHelpFolder + kHelpFileName};
}

void TMainForm::cmdHelpClick() {
  // Candidates are tried in order, and only the first that exists is opened; a failed open reports
  // that file's path.
  for (const std::string& helpFile : helpFileCandidates()) {
    if (services_.shell.fileExists(helpFile)) {
      MessageBoxes& messages = services_.messages;
      services_.shell.openTextFile(helpFile, [&messages, helpFile] {
        messages.showMessage("Could not open the text file " + helpFile);
      });
      return;
    }
  }
  // When no candidate exists, the message names only the program's own folder.
  services_.messages.showMessage("The text file Modset.txt is not in " + ownFolder());
}

void TMainForm::Label1Click() {
  MessageBoxes& messages = services_.messages;
  services_.shell.openWebAddress(std::string("http://") + kWebHost, [&messages] {
    messages.showMessage(std::string("Could not open Quorvane Corp web site ") + kWebHost);
  });
}

void TMainForm::cmdCloseClick() {
  // Only sets the flag; the program ends once the caller sees terminateRequested().
  terminateRequested_ = true;
}

}  // namespace modset
