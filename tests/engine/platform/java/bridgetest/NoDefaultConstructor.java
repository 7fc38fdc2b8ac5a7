package bridgetest;

// A plugin class the bridge cannot make: it needs an argument.
public class NoDefaultConstructor {
    public NoDefaultConstructor(int unused) {}

    public static boolean answer() { return true; }
}
