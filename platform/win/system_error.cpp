/*
 * Maps the platform error codes declared in the header to the texts the Italian system gives for
 * them, as a message box shows them.
 */
#include "platform/win/system_error.h"

namespace win {

std::string SystemErrorText(long code)
{
    switch (code) {
    case ERROR_SUCCESS: return "Operazione completata.";
    case ERROR_FILE_NOT_FOUND: return "Impossibile trovare il file specificato.";
    case ERROR_ACCESS_DENIED: return "Accesso negato.";
    case ERROR_INVALID_HANDLE: return "Handle non valido.";
    case ERROR_NOT_ENOUGH_MEMORY: return "Memoria insufficiente per elaborare il comando.";
    case ERROR_INVALID_DATA: return "Dati non validi.";
    case ERROR_NO_MORE_ITEMS: return "Non sono disponibili altri dati.";
    case ERROR_BADDB: return "Il database del Registro di sistema è danneggiato.";
    }
    // Any other code gets a generic text carrying its number, e.g. 1 gives "Errore di sistema 1.".
    return "Errore di sistema " + std::to_string(code) + ".";
}

}  // namespace win
