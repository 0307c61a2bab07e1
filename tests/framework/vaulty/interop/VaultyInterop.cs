// The .NET side of the Vaulty interoperability tests: seals and checks stores the way the
// published SDK does (BinaryFormatter graph in a MemoryStream, the whole buffer enciphered with
// RijndaelManaged, 256-bit block and key, CBC, PKCS#7, key from Rfc2898DeriveBytes).
//   seal <passphrase> <file>    writes the reference store
//   check <passphrase> <file>   opens a store and compares it with the reference (exit 0 if equal)
//   graph <file>                writes the reference store's plain graph
//   bench <passphrase> <rounds> times open+save of a 100-entry store and the key derivation
//   hostile <folder>            writes the forged graphs the reader's tests load (a list that
//                               holds itself, shared lists that expand without bound, deep nesting)
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Security.Cryptography;
using System.Text;

namespace VaultyInterop {

[Serializable]
public class InventoryEntry {
  public string itemId;
  public int quantity;
}

[Serializable]
public class InventoryPayload {
  public bool initialInventoryGiven;
  public List<InventoryEntry> items = new List<InventoryEntry>();
}

[Serializable]
public class ScheduledNote {
  public int id;
  public string title;
  public DateTime fireTime;
  public long stamp;
  public float weight;
  public double score;
  public object extra;
  public Dictionary<string, bool> flags;
}

public static class Program {
  static InventoryEntry Entry(string id, int q) { return new InventoryEntry { itemId = id, quantity = q }; }

  public static Dictionary<string, object> Reference() {
    var d = new Dictionary<string, object>();
    d["flag"] = true;
    d["off"] = false;
    d["count"] = 42;
    d["negative"] = -7;
    d["big"] = 1L << 40;
    d["ratio"] = 0.25f;
    d["revenue"] = 1234.5678;
    d["when"] = new DateTime(2026, 12, 26, 4, 5, 6, DateTimeKind.Utc).AddTicks(1234567);
    d["plain"] = new DateTime(2001, 2, 3, 0, 0, 0, DateTimeKind.Unspecified);
    d["name"] = "Soul Judge";
    d["unicode"] = "\u00dcn\u00efc\u00f8d\u00e9 \u2713 \u65e5\u672c";
    d["empty text"] = "";
    d["nothing"] = null;
    d["words"] = new List<string> { "a", null, "c" };
    d["numbers"] = new List<int> { 1, 2, 3 };
    d["consent"] = new Dictionary<string, bool> { { "t1", true }, { "t2", false } };
    var p = new InventoryPayload { initialInventoryGiven = true };
    p.items.Add(Entry("sword", 3));
    p.items.Add(Entry("shield", 1));
    d["inventory"] = p;
    d["note"] = new ScheduledNote {
      id = 9, title = "Come back", fireTime = new DateTime(2027, 1, 1, 12, 0, 0, DateTimeKind.Utc),
      stamp = -5, weight = 1.5f, score = -0.125, extra = 77,
      flags = new Dictionary<string, bool> { { "sound", true } }
    };
    d["mixed"] = new List<object> { Entry("gem", 2), 5, "x", null };
    d["nested"] = new Dictionary<string, object> { { "inner", new List<int>() } };
    return d;
  }

  static byte[] Derive(string pass, byte[] salt) {
    using (var kdf = new Rfc2898DeriveBytes(Encoding.UTF8.GetBytes(pass), salt, 1000)) return kdf.GetBytes(32);
  }

  static RijndaelManaged Cipher() {
    return new RijndaelManaged { BlockSize = 256, KeySize = 256, Mode = CipherMode.CBC, Padding = PaddingMode.PKCS7 };
  }

  public static byte[] Seal(Dictionary<string, object> d, string pass) {
    var ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, d);
    var plain = ms.GetBuffer();  // the whole buffer, zero tail included
    var rng = RandomNumberGenerator.Create();
    var salt = new byte[32];
    var iv = new byte[32];
    rng.GetBytes(salt);
    rng.GetBytes(iv);
    using (var c = Cipher())
    using (var enc = c.CreateEncryptor(Derive(pass, salt), iv)) {
      var body = enc.TransformFinalBlock(plain, 0, plain.Length);
      var blob = new byte[64 + body.Length];
      Buffer.BlockCopy(salt, 0, blob, 0, 32);
      Buffer.BlockCopy(iv, 0, blob, 32, 32);
      Buffer.BlockCopy(body, 0, blob, 64, body.Length);
      return blob;
    }
  }

  public static Dictionary<string, object> Open(byte[] blob, string pass) {
    var salt = new byte[32];
    var iv = new byte[32];
    Buffer.BlockCopy(blob, 0, salt, 0, 32);
    Buffer.BlockCopy(blob, 32, iv, 0, 32);
    using (var c = Cipher())
    using (var dec = c.CreateDecryptor(Derive(pass, salt), iv)) {
      var plain = dec.TransformFinalBlock(blob, 64, blob.Length - 64);
      return (Dictionary<string, object>)new BinaryFormatter().Deserialize(new MemoryStream(plain));
    }
  }

  // A canonical text of a value: types, kinds and exact bits, keys sorted.
  public static string Dump(object v) {
    if (v == null) return "null";
    if (v is bool) return "bool:" + v;
    if (v is int) return "int:" + v;
    if (v is long) return "long:" + v;
    if (v is float) return "float:" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0);
    if (v is double) return "double:" + BitConverter.DoubleToInt64Bits((double)v);
    if (v is DateTime) { var t = (DateTime)v; return "date:" + t.Ticks + ":" + t.Kind; }
    if (v is string) return "str:" + v;
    var type = v.GetType();
    if (v is IDictionary) {
      var m = (IDictionary)v;
      var keys = new List<string>();
      foreach (var k in m.Keys) keys.Add((string)k);
      keys.Sort(StringComparer.Ordinal);
      var sb = new StringBuilder("map<" + type.GetGenericArguments()[1].Name + ">{");
      foreach (var k in keys) sb.Append(k).Append('=').Append(Dump(m[k])).Append(';');
      return sb.Append('}').ToString();
    }
    if (v is IList) {
      var sb = new StringBuilder("list<" + type.GetGenericArguments()[0].Name + ">[");
      foreach (var e in (IList)v) sb.Append(Dump(e)).Append(';');
      return sb.Append(']').ToString();
    }
    var r = new StringBuilder("rec:" + type.FullName + "{");
    foreach (var f in type.GetFields(BindingFlags.Public | BindingFlags.Instance))
      r.Append(f.Name).Append('=').Append(Dump(f.GetValue(v))).Append(';');
    return r.Append('}').ToString();
  }

  static void Write(string path, Dictionary<string, object> d) {
    var ms = new MemoryStream();
    new BinaryFormatter().Serialize(ms, d);
    File.WriteAllBytes(path, ms.ToArray());
  }

  static int Main(string[] args) {
    switch (args[0]) {
      case "seal":
        File.WriteAllBytes(args[2], Seal(Reference(), args[1]));
        return 0;
      case "graph": {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, Reference());
        File.WriteAllBytes(args[1], ms.ToArray());
        return 0;
      }
      case "check": {
        string want = Dump(Reference()), got = Dump(Open(File.ReadAllBytes(args[2]), args[1]));
        if (want == got) return 0;
        Console.WriteLine("expected: " + want);
        Console.WriteLine("actual:   " + got);
        return 1;
      }
      case "hostile": {
        var self = new List<object>();
        self.Add(self);
        Write(args[1] + "/dotnet-cycle-graph.bin", new Dictionary<string, object> { { "self", self } });
        var level = new List<object> { 1 };
        for (int i = 0; i < 40; ++i) level = new List<object> { level, level };
        Write(args[1] + "/dotnet-expanding-graph.bin", new Dictionary<string, object> { { "bomb", level } });
        var deep = new List<object>();
        for (int i = 0; i < 200; ++i) deep = new List<object> { deep };
        Write(args[1] + "/dotnet-deep-graph.bin", new Dictionary<string, object> { { "deep", deep } });
        return 0;
      }
      case "bench": {
        int rounds = int.Parse(args[2], CultureInfo.InvariantCulture);
        var d = new Dictionary<string, object>();
        for (int i = 0; i < 100; ++i) {
          switch (i % 5) {
            case 0: d["k" + i] = i; break;
            case 1: d["k" + i] = i * 0.5; break;
            case 2: d["k" + i] = "text value " + i; break;
            case 3: d["k" + i] = (i % 2) == 0; break;
            default: d["k" + i] = new DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind.Utc).AddMinutes(i); break;
          }
        }
        var blob = Seal(d, args[1]);
        Open(blob, args[1]);
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < rounds; ++i) blob = Seal(Open(blob, args[1]), args[1]);
        double both = sw.Elapsed.TotalMilliseconds * 1000 / rounds;
        var salt = new byte[32];
        sw.Restart();
        for (int i = 0; i < rounds; ++i) Derive(args[1], salt);
        double kdf = sw.Elapsed.TotalMilliseconds * 1000 / rounds;
        Console.WriteLine("open+save of 100 entries: " + both.ToString("F1", CultureInfo.InvariantCulture) + " us; " +
                          "one key derivation: " + kdf.ToString("F1", CultureInfo.InvariantCulture) + " us; blob " + blob.Length + " bytes");
        return 0;
      }
    }
    return 2;
  }
}

}
