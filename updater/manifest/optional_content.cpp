/*
 * Runs the product manifest step once for each optional package that is present in the
 * installation. The step works on the current folder, so each round enters the package folder,
 * runs the step and returns to the install folder. Packages that are not installed are skipped,
 * while a refused folder name or a failed step ends the whole run.
 */
#include "updater/manifest/optional_content.h"

#include "updater/core/safe_path.h"
#include "updater/core/text_format.h"
#include "updater/manifest/product_update.h"
#include "updater/net/updater_error.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"
#include "updater/platform/random.h"
#include "updater/text/updater_texts.h"
#include "updater/ui/control_ids.h"
#include "updater/ui/updater_ui.h"

namespace updater {

bool RunOptionalContent(UpdaterContext& context, HttpSession& session, ServerChoice& choice) {
  for (OptionalContent& package : choice.packages) {
    context.ui->SetControlText(kIdStatusUpper, FormatString("%s (%s)", context.Text(texts::kCheckingOptional).c_str(),
                                                            package.name.c_str()));
    context.ui->SetControlText(kIdStatusLower, context.Text(texts::kPleaseWait));
    // A package folder is a folder directly inside the installation.
    const auto folder = SafeRelativePath(package.folder);
    // A name such as "extra/maps" is refused even though it stays inside the installation, because
    // it is nested.
    if (!folder || folder->find('/') != std::string::npos) {
      context.lastError = kErrorUnsafePath;
      if (!context.prepatch) {
        ShowUpdaterError(context, FormatLine(context.strings, texts::kPathOutside, package.folder.c_str()));
      }
      return false;
    }
    const std::string resolved = ResolvePath(*folder);
    // The resolved folder is tested as well as the name, since the two can differ once the path is
    // resolved.
    if (!IsFolder(resolved) || !IsInsideFolder(context.installFolder, resolved)) {
      continue;
    }
    std::vector<std::string> bases = package.urls;
    std::string base = package.defaultUrl;
    if (!bases.empty()) {
      package.chosenUrl = static_cast<uint16_t>(static_cast<size_t>(NextRandom()) % bases.size());
      // The remainder keeps the index within the list: with 3 addresses it is 0, 1 or 2. The
      // manifest comes from this one address, while the files may come from the whole list.
      base = bases[package.chosenUrl];
    } else {
      bases.push_back(package.defaultUrl);
    }
    if (!ChangeFolder(resolved)) {
      continue;
    }
    const bool ok = RunProductManifestStep(context, session, base, bases, package.maxPatchSize, kPackageTexts);
    // Goes back before the result is looked at, so a failed step does not leave the process in the
    // package folder.
    ChangeFolder(context.installFolder);
    if (!ok) {
      return false;
    }
  }
  return true;
}

}  // namespace updater
