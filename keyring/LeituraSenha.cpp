#include "LeituraSenha.h"

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

std::optional<QString> linha()
{
    std::string lida;
    if (!std::getline(std::cin, lida))
        return std::nullopt;
    if (!lida.empty() && lida.back() == '\r')
        lida.pop_back();
    return QString::fromLocal8Bit(lida);
}

#ifdef Q_OS_WIN

// Echo off on the console for as long as the object lives.
class SemEco {
public:
    SemEco() : m_console(GetStdHandle(STD_INPUT_HANDLE))
    {
        GetConsoleMode(m_console, &m_modo);
        SetConsoleMode(m_console, m_modo & ~ENABLE_ECHO_INPUT);
    }
    ~SemEco() { SetConsoleMode(m_console, m_modo); }

private:
    HANDLE m_console;
    DWORD m_modo = 0;
};

#else

termios terminalOriginal;

void restaurarEInterromper(int sinal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalOriginal);
    std::signal(sinal, SIG_DFL);
    std::raise(sinal);
}

// Echo off on the terminal for as long as the object lives, and back on before an interrupt
// or a termination ends the program.
class SemEco {
public:
    SemEco()
    {
        tcgetattr(STDIN_FILENO, &terminalOriginal);
        m_interrupcao = std::signal(SIGINT, restaurarEInterromper);
        m_termino = std::signal(SIGTERM, restaurarEInterromper);
        termios semEco = terminalOriginal;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }
    ~SemEco()
    {
        tcsetattr(STDIN_FILENO, TCSANOW, &terminalOriginal);
        std::signal(SIGINT, m_interrupcao);
        std::signal(SIGTERM, m_termino);
    }

private:
    void (*m_interrupcao)(int);
    void (*m_termino)(int);
};

#endif

} // namespace



std::optional<QString> lerDoTerminalSemEco(const QString &pergunta)
{
    std::cerr << pergunta.toLocal8Bit().constData() << std::flush;
    std::optional<QString> lida;
    {
        SemEco semEco;
        lida = linha();
    }
    std::cerr << std::endl;
    return lida;
}

std::optional<QString> lerLinhaDaEntrada()
{
    return linha();
}
