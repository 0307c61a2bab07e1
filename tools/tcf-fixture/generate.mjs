// Writes tests/platform/iabtcf/fixtures/tcstrings.json: TC strings encoded by the reference
// IAB implementation (@iabtcf/core) together with the fields that implementation decodes from
// them. Our decoder's test reads the file; rerun this script only to change the cases:
//   cd tools/tcf-fixture && npm install && node generate.mjs
import { writeFileSync, mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { GVL, TCModel, TCString, PurposeRestriction, RestrictionType } from '@iabtcf/core';

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(here, '../../tests/platform/iabtcf/fixtures/tcstrings.json');

// A small made-up vendor list: enough vendors to exercise bit fields and ranges.
function vendorList({ version, policy, vendorIds, flexible = [] }) {
  const purposes = {};
  for (let id = 1; id <= 11; id++) purposes[id] = { id, name: `Purpose ${id}`, description: '' };
  const specialFeatures = { 1: { id: 1, name: 'SF1', description: '' }, 2: { id: 2, name: 'SF2', description: '' } };
  const vendors = {};
  for (const id of vendorIds) {
    vendors[id] = {
      id, name: `Vendor ${id}`,
      purposes: [1, 2, 3, 4, 7, 9, 10],
      legIntPurposes: [2, 7, 8, 10, 11],
      flexiblePurposes: flexible,
      specialPurposes: [1], features: [1], specialFeatures: [1, 2],
      policyUrl: 'https://example.invalid/policy',
    };
  }
  return {
    gvlSpecificationVersion: 3, vendorListVersion: version, tcfPolicyVersion: policy,
    lastUpdated: '2024-01-01T00:00:00Z', purposes, specialPurposes: { 1: { id: 1, name: 'SP1', description: '' } },
    features: { 1: { id: 1, name: 'F1', description: '' } }, specialFeatures, vendors, stacks: {}, dataCategories: {},
  };
}

function range(from, to) { const r = []; for (let i = from; i <= to; i++) r.push(i); return r; }

const cases = [
  {
    name: 'mixed consents as bit fields',
    gvl: { version: 48, policy: 4, vendorIds: [1, 2, 6, 8, 10, 21, 28, 755] },
    model: {
      cmpId: 300, cmpVersion: 2, consentScreen: 3, publisherCountryCode: 'DE', isServiceSpecific: true,
      purposeOneTreatment: true, useNonStandardTexts: false,
      specialFeatureOptins: [1], purposeConsents: [1, 2, 3, 4, 7, 9, 10], purposeLegitimateInterests: [2, 7, 10],
      vendorConsents: [2, 6, 8, 755], vendorLegitimateInterests: [2, 755], created: Date.UTC(2024, 4, 17, 9, 30),
    },
  },
  {
    name: 'long consecutive vendor run encoded as a range',
    gvl: { version: 150, policy: 4, vendorIds: [...range(300, 700), 755, 1020] },
    model: {
      cmpId: 5, cmpVersion: 17, consentScreen: 1, publisherCountryCode: 'FR', isServiceSpecific: true,
      purposeOneTreatment: false, useNonStandardTexts: true,
      specialFeatureOptins: [1, 2], purposeConsents: range(1, 10), purposeLegitimateInterests: [2, 7, 8, 9, 10, 11],
      vendorConsents: [...range(300, 700), 755, 1020], vendorLegitimateInterests: [...range(400, 420), 755],
      created: Date.UTC(2023, 10, 2),
    },
  },
  {
    name: 'everything denied',
    gvl: { version: 3, policy: 2, vendorIds: [1, 2, 3] },
    model: {
      cmpId: 2, cmpVersion: 1, consentScreen: 0, publisherCountryCode: 'AA', isServiceSpecific: false,
      purposeOneTreatment: false, useNonStandardTexts: false,
      specialFeatureOptins: [], purposeConsents: [], purposeLegitimateInterests: [],
      vendorConsents: [], vendorLegitimateInterests: [], created: Date.UTC(2020, 7, 15, 12),
    },
  },
  {
    name: 'publisher restrictions on flexible purposes',
    gvl: { version: 77, policy: 4, vendorIds: [2, 6, 8, 90, 91, 92, 93], flexible: [2, 7] },
    model: {
      cmpId: 42, cmpVersion: 3, consentScreen: 2, publisherCountryCode: 'IT', isServiceSpecific: true,
      purposeOneTreatment: false, useNonStandardTexts: false,
      specialFeatureOptins: [2], purposeConsents: [1, 2], purposeLegitimateInterests: [7],
      vendorConsents: [2, 6, 90, 91, 92, 93], vendorLegitimateInterests: [8],
      restrictions: [
        { purposeId: 2, type: 'REQUIRE_CONSENT', vendors: [2, 6, 90, 91, 92, 93] },
        { purposeId: 7, type: 'NOT_ALLOWED', vendors: [8] },
        { purposeId: 7, type: 'REQUIRE_LI', vendors: [2] },
      ],
      created: Date.UTC(2025, 0, 9, 18, 45, 12),
    },
  },
];

function bits(vector) { const ids = []; vector.forEach((v, id) => { if (v) ids.push(id); }); return ids; }

const fixtures = [];
for (const c of cases) {
  const gvl = new GVL(vendorList(c.gvl));
  await gvl.readyPromise;
  const tc = new TCModel(gvl);
  const m = c.model;
  tc.cmpId = m.cmpId;
  tc.cmpVersion = m.cmpVersion;
  tc.consentScreen = m.consentScreen;
  tc.publisherCountryCode = m.publisherCountryCode;
  tc.isServiceSpecific = m.isServiceSpecific;
  tc.purposeOneTreatment = m.purposeOneTreatment;
  // The reference still names this bit by its TCF 2.0 name; TCF 2.2 calls it UseNonStandardTexts.
  tc.useNonStandardStacks = m.useNonStandardTexts;
  tc.specialFeatureOptins.set(m.specialFeatureOptins);
  tc.purposeConsents.set(m.purposeConsents);
  tc.purposeLegitimateInterests.set(m.purposeLegitimateInterests);
  tc.vendorConsents.set(m.vendorConsents);
  tc.vendorLegitimateInterests.set(m.vendorLegitimateInterests);
  for (const r of m.restrictions ?? []) {
    const pr = new PurposeRestriction(r.purposeId, RestrictionType[r.type]);
    for (const v of r.vendors) tc.publisherRestrictions.add(v, pr);
  }
  tc.created = new Date(m.created);
  tc.lastUpdated = new Date(m.created + 86400000);
  const encoded = TCString.encode(tc);

  const d = TCString.decode(encoded);
  const restrictions = [];
  d.publisherRestrictions.getRestrictions().forEach((pr) => {
    restrictions.push({ purposeId: pr.purposeId, restrictionType: pr.restrictionType,
      vendors: d.publisherRestrictions.getVendors(pr).sort((a, b) => a - b) });
  });
  restrictions.sort((a, b) => a.purposeId - b.purposeId || a.restrictionType - b.restrictionType);
  fixtures.push({
    name: c.name,
    tcString: encoded,
    expected: {
      version: d.version,
      createdDeciseconds: Math.round(d.created.getTime() / 100),
      lastUpdatedDeciseconds: Math.round(d.lastUpdated.getTime() / 100),
      cmpId: d.cmpId, cmpVersion: d.cmpVersion, consentScreen: d.consentScreen,
      consentLanguage: d.consentLanguage, vendorListVersion: d.vendorListVersion,
      policyVersion: d.policyVersion, isServiceSpecific: d.isServiceSpecific,
      useNonStandardTexts: d.useNonStandardStacks, specialFeatureOptIns: bits(d.specialFeatureOptins),
      purposeConsents: bits(d.purposeConsents), purposeLegitimateInterests: bits(d.purposeLegitimateInterests),
      purposeOneTreatment: d.purposeOneTreatment, publisherCountryCode: d.publisherCountryCode,
      vendorConsents: bits(d.vendorConsents), vendorLegitimateInterests: bits(d.vendorLegitimateInterests),
      publisherRestrictions: restrictions, vendorsDisclosed: bits(d.vendorsDisclosed),
    },
  });
}

mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, JSON.stringify({ generator: '@iabtcf/core 1.5.6', cases: fixtures }, null, 2) + '\n');
console.log(`wrote ${fixtures.length} cases to ${out}`);
