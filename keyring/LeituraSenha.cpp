/*
 * Reads a line from the terminal without echo, or from standard input.
 */
#include "LeituraSenha.h"

#include "plataforma/Plataforma.h"

#include <iostream>
#include <string>

std::optional<QString> lerDoTerminalSemEco(const QString &pergunta)
{
    // Prompts on stderr, keeping stdout free for output.
    std::cerr << pergunta.toUtf8().constData() << std::flush;
    std::optional<QString> lida = Plataforma::linhaDoTerminalSemEco();
    std::cerr << std::endl;
    return lida;
}

std::optional<QString> lerLinhaDaEntrada()
{
    std::string lida;
    // End of input gives nullopt; a blank line gives empty text.
    if (!std::getline(std::cin, lida))
        return std::nullopt;
    if (!lida.empty() && lida.back() == '\r')
        lida.pop_back();
    return QString::fromLocal8Bit(lida);
}
