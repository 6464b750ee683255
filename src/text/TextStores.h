// The two process-wide text stores, the main overlay and the help-topic
// overlay, as every layer from the text layer up reaches them. The
// application creates them and registers them here.
#pragma once

class cmcGTex;
class cmcHelpGTex;

// Ends the program through the fatal-error path when the store is not
// registered.
cmcGTex& GTex();
cmcHelpGTex& HelpGTex();

// nullptr unregisters.
void RegisterTextStores(cmcGTex* texts, cmcHelpGTex* helpTexts);
